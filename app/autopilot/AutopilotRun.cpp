/*
 * Drives a whole autopilot run: loads the first scene, then alternates one game frame with one
 * look by the autopilot until it is done or has failed. Each way out returns one of the exit
 * statuses and leaves a line in the report, except success, which adds none here.
 */
#include "app/autopilot/AutopilotRun.h"

#include "platform/Application.h"
#include "platform/Platform.h"

#include <ostream>

int runAutopilot(Runtime& runtime, const AutopilotOptions& options, double frameTime, std::ostream& out,
                 const AutopilotFrame& frame) {
    AutopilotReport report(out);
    report.step("autopilot: " + std::to_string(options.jobs) + (options.jobs == 1 ? " job" : " jobs") +
                " from the menu" +
                (options.coach ? ", with the coach" : ""));
    Autopilot pilot(runtime, report, options);
    try {
        // Loaded inside the try, so a fault in the first scene's data is reported like one met
        // later in the run.
        runtime.loadNow(0);
        while (!pilot.done() && !pilot.failed()) {
            if (Application::quitRequested()) {
                report.failed("the game quit");
                return kAutopilotGaveUp;
            }
            // An empty function means headless: the runtime is stepped directly.
            if (!frame) {
                runtime.frame(frameTime);
            } else if (!frame(frameTime)) {
                // A frame that answered false has two meanings, and the quit request tells them
                // apart: giving up, or an early stop that is no fault.
                if (Application::quitRequested()) {
                    report.failed("the window was closed");
                    return kAutopilotGaveUp;
                }
                report.step("autopilot: stopped before the jobs were done, as asked");
                return kAutopilotStopped;
            }
            pilot.afterFrame();
        }
    } catch (const DataError& e) {
        // Handlers are tried in order, so the specific ones must stay ahead of std::exception.
        // Only faulty data gets its own exit status.
        report.failed(std::string("bad data: ") + e.what());
        return kAutopilotDataError;
    } catch (const MissingReference&) {
        report.failed("the game raised an error: an empty reference was used");
        return kAutopilotGaveUp;
    } catch (const std::exception& e) {
        report.failed(std::string("the game raised an error: ") + e.what());
        return kAutopilotGaveUp;
    }
    if (pilot.failed()) {
        report.failed(pilot.failure());
        return kAutopilotGaveUp;
    }
    return kAutopilotDone;
}

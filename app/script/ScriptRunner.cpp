/*
 * Commands of a parsed script run one after another against a live Runtime, and the first failure
 * ends the run. Load commands are checked first, then each command goes through execute, which
 * hands whatever it has no case for to check. Failures travel as exceptions up to run, which turns
 * them into a status, a source line and texts. Frames matter between commands: gui presses wait in
 * guiPresses_ until a frame settles them, and guiFrameChecks must follow every frame so that a
 * failed press is charged to the line that queued it.
 */
#include "app/script/ScriptRunner.h"

#include "app/script/ScriptError.h"
#include "app/script/ScriptHost.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/Settings.h"
#include "platform/ui/HeadlessGui.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <iostream>
#include <sstream>

namespace {

SettingsStore& store() {
    if (!Settings::installed()) throw ScriptError("this run has no settings store");
    return Settings::store();
}

std::string lastLogLines(size_t n) {
    std::vector<std::string> lines = Log::lines();
    if (lines.empty()) return "the log is empty";
    std::string s = "the last lines:";
    // The comparison comes before the subtraction because size_t would wrap below zero: with n =
    // 5, eight lines start at index 3 and three lines start at 0.
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        s += "\n    " + lines[i];
    return s;
}

std::string point(glm::vec2 p) {
    return "(" + showValue(Value(p.x)) + ", " + showValue(Value(p.y)) + ")";
}

} // namespace

// ---------------------------------------------------------------- outcome

int ScriptOutcome::exitCode() const {
    switch (status) {
    case Status::Passed:
        return 0;
    case Status::Failed:
    case Status::BadData:
        return 1;
    case Status::Error:
        return 4;
    }
    return 4;
}

std::string ScriptOutcome::report(const std::string& name) const {
    std::ostringstream s;
    if (status == Status::Passed) {
        s << "script " << name << ": passed (" << commands << " commands, " << checks << " checks, " << frames
          << " frames)";
        return s.str();
    }
    const char* what = status == Status::Failed    ? "check failed"
                       : status == Status::BadData ? "bad data"
                                                   : "error";
    // A failed check puts the command's source on the first line and its values below, so message
    // then holds the expected side, left out when empty. The other kinds put their message first
    // and the source below it.
    s << name << ":" << line << ": " << what << ": " << (status == Status::Failed ? source : message);
    if (status == Status::Failed) {
        s << "\n  actual: " << actual;
        if (!message.empty()) s << "\n  expected: " << message;
    } else if (!source.empty()) {
        s << "\n  " << source;
    }
    return s.str();
}

// ---------------------------------------------------------------- running

ScriptRunner::ScriptRunner(Runtime& runtime, ScriptRunOptions options)
    : rt_(runtime), options_(options), eval_(runtime) {
    // The cast gives null when the run draws with another GUI, and execute then refuses gui press.
    // The handler captures this, so the destructor has to replace it before the runner is gone. It
    // only stores the failure, text first and message after a newline; guiFrameChecks throws it
    // once the frame has returned.
    headlessGui_ = dynamic_cast<HeadlessGui*>(&ensureUiSystem(rt_).gui());
    if (headlessGui_)
        headlessGui_->onPressFailed([this](const std::string& text, const std::string& message) {
            guiFailures_.push_back(text + "\n" + message);
        });
}

ScriptRunner::~ScriptRunner() {
    // The new handler captures nothing, so presses that fail after the runner is gone are logged
    // instead of reaching into a destroyed object.
    if (headlessGui_)
        headlessGui_->onPressFailed([](const std::string&, const std::string& m) { Log::error(m); });
}

std::ostream& ScriptRunner::out() {
    return options_.out ? *options_.out : std::cout;
}

ScriptOutcome ScriptRunner::run(const Script& script) {
    ScriptOutcome outcome;
    auto stop = [&](ScriptOutcome::Status status, const ScriptCommand& c, std::string message) {
        outcome.status = status;
        outcome.line = c.line;
        outcome.source = c.source;
        outcome.message = std::move(message);
    };
    Log::clear();
    static const ScriptCommand kNoCommand;
    // The pointer follows the command in hand, so a handler knows which one to blame. It starts at
    // an empty command so that it can be dereferenced even when the script has none.
    const ScriptCommand* at = &kNoCommand;
    try {
        // Scene names are checked against the scene list before anything runs, like the syntax.
        for (const ScriptCommand& c : script.commands) {
            at = &c;
            checkScene(c);
        }
        for (const ScriptCommand& c : script.commands) {
            at = &c;
            execute(c);
            ++outcome.commands;
        }
        // Presses still queued here had no frame to settle them, so their outcome is unknown and
        // the run cannot pass. The error is put on the first such press by matching its line, as
        // the pointer is still on the last command.
        if (!guiPresses_.empty()) {
            for (const ScriptCommand& c : script.commands)
                if (c.line == guiPresses_.front().first) at = &c;
            throw ScriptError("no frame ran after this gui press; add frames 1");
        }
    } catch (const CheckFailed& f) {
        // Zero means the running command failed. A failed gui press carries its own line, since
        // the command that ran the frame, such as frames 10, is not the one to show.
        if (f.line)
            for (const ScriptCommand& c : script.commands)
                if (c.line == f.line) at = &c;
        stop(ScriptOutcome::Status::Failed, *at, f.expected);
        outcome.actual = f.actual;
    } catch (const ScriptError& e) {
        stop(ScriptOutcome::Status::Error, *at, e.what());
    } catch (const DataError& e) {
        stop(ScriptOutcome::Status::BadData, *at, e.what());
    } catch (const MissingReference&) {
        stop(ScriptOutcome::Status::Error, *at, "an empty reference was used");
    } catch (const std::exception& e) {
        stop(ScriptOutcome::Status::Error, *at, e.what());
    }
    // Filled after the handlers, so a stopped run reports its counts too. outcome.commands leaves
    // out the command that failed.
    outcome.checks = checks_;
    outcome.frames = frames_;
    return outcome;
}

void ScriptRunner::checkScene(const ScriptCommand& c) {
    if (c.kind != CommandKind::Load) return;
    const auto& list = rt_.library().sceneList();
    std::string names;
    for (size_t i = 0; i < list.size(); ++i)
        names += (i ? ", " : "") + std::to_string(i) + " " + list[i].name;
    if (c.sceneIndex) {
        if (*c.sceneIndex < 0 || *c.sceneIndex >= static_cast<int>(list.size()))
            throw ScriptError("no scene with build index " + std::to_string(*c.sceneIndex) +
                              " (scenes: " + names + ")");
    } else if (rt_.library().buildIndexOf(c.name) < 0) {
        throw ScriptError("no scene named '" + c.name + "' in the scene list (scenes: " + names + ")");
    }
}

void ScriptRunner::frames(uint64_t n) {
    // A closed window stops the script before that frame is counted. The gui checks come after
    // each single frame, so with frames 10 a press that fails in the first one stops the run there
    // and not after the tenth.
    for (uint64_t i = 0; i < n; ++i) {
        if (!options_.frame)
            rt_.frame(options_.frameTime);
        else if (!options_.frame(options_.frameTime))
            throw ScriptError("the window was closed");
        ++frames_;
        guiFrameChecks();
    }
}

// The picture is of a frame drawn for it: a window's last frame cannot be read back once shown.
void ScriptRunner::screenshot(const ScriptCommand& c) {
    if (!options_.screenshot)
        throw ScriptError("screenshot needs the window: run the script without --headless");
    const std::string error = options_.screenshot(options_.frameTime, c.name);
    ++frames_;
    guiFrameChecks();
    if (!error.empty()) throw ScriptError(error);
    out() << "screenshot saved as " << c.name << "\n";
    out().flush();
}

void ScriptRunner::guiFrameChecks() {
    // Every press queued before this frame was settled by its GUI pass.
    auto presses = std::move(guiPresses_);
    guiPresses_.clear();
    if (guiFailures_.empty()) return;
    // Only the first failure of the frame is thrown and the rest are dropped, as the run ends with
    // it. "Start\nno such button" splits into the text Start, which is looked up among the presses
    // for its line, and the message. Without a match the line stays 0 and the running command is
    // blamed.
    std::string failure = guiFailures_.front();
    guiFailures_.clear();
    size_t nl = failure.find('\n');
    std::string text = failure.substr(0, nl);
    int line = 0;
    for (auto& [l, t] : presses)
        if (t == text) {
            line = l;
            break;
        }
    throw CheckFailed{failure.substr(nl + 1), "", line};
}

void ScriptRunner::execute(const ScriptCommand& c) {
    switch (c.kind) {
    case CommandKind::Load:
        return load(c);
    case CommandKind::Frames:
        return frames(static_cast<uint64_t>(c.number));
    case CommandKind::Seconds: {
        double start = GameClock::unscaledTime();
        // Whole frames run until the elapsed time reaches the number, so the wait can overshoot by
        // part of a frame. The small margin absorbs rounding: when frames of 0.1 have added up to
        // 0.2999999999999 for a wait of 0.3, the loop ends instead of running a fourth frame.
        while (GameClock::unscaledTime() - start + 1e-9 < c.number)
            frames(1);
        return;
    }
    case CommandKind::Key:
        return Input::press(c.name);
    case CommandKind::Hold:
        return Input::hold(c.name);
    case CommandKind::Release:
        return Input::release(c.name);
    case CommandKind::Click:
        return click(c);
    case CommandKind::GuiPress:
        if (!headlessGui_)
            throw ScriptError("gui press needs the headless GUI, and this run draws in a window");
        headlessGui_->press(c.name);
        guiPresses_.emplace_back(c.line, c.name);
        return;
    case CommandKind::Place: {
        Ref<SceneObject> o = eval_.objectOf(eval_.evaluate(*c.target));
        // The first three numbers must be there; a fourth is a turn in degrees about the y axis.
        // With 1 0 2 90 the object goes to (1, 0, 2) and its rotation is replaced by a quarter
        // turn; with three numbers no rotation is set.
        o->setPosition({c.numbers[0], c.numbers[1], c.numbers[2]});
        if (c.numbers.size() > 3)
            o->setRotation(glm::angleAxis(glm::radians(c.numbers[3]), glm::vec3(0, 1, 0)));
        return;
    }
    case CommandKind::Activate:
        eval_.objectOf(eval_.evaluate(*c.target))->setActive(c.flag);
        return;
    case CommandKind::Call:
        // No result is wanted, so an operation that stops with an error leaves only a log line and
        // the script goes on.
        return call(c, nullptr);
    case CommandKind::Set:
        return set(c);
    case CommandKind::Screenshot:
        return screenshot(c);
    case CommandKind::Echo:
        if (c.target) {
            ScriptPlace p = eval_.evaluate(*c.target);
            out() << c.target->text << " = " << eval_.show(p) << "\n";
        } else {
            out() << c.name << "\n";
        }
        out().flush();
        return;
    case CommandKind::PrefSet: {
        const Value& v = *c.argument->literal;
        bool ok = c.prefKind == ValueKind::Int ? store().setInt(c.name, static_cast<int>(v.toInt()))
                  : c.prefKind == ValueKind::Float
                      ? store().setFloat(c.name, static_cast<float>(v.toDouble()))
                      : store().setString(c.name, v.toStringValue());
        if (!ok) throw ScriptError("the settings store did not keep the write (" + lastLogLines(1) + ")");
        return;
    }
    case CommandKind::PrefDelete:
        return store().deleteKey(c.name);
    case CommandKind::PrefDeleteAll:
        if (!store().deleteAll()) throw ScriptError("the settings store could not delete its keys");
        return;
    case CommandKind::LogClear:
        return Log::clear();
    case CommandKind::ClockSet:
        return LocalClock::set(c.time);
    case CommandKind::ClockAdvance:
        // Two failures share the message below: the number may not convert to a clock duration,
        // leaving d empty, or the clock may refuse the step.
        if (auto d = LocalClock::seconds(c.number); d && LocalClock::advance(*d)) return;
        throw ScriptError("clock advance: the local clock cannot move " + NumberText::of(c.number) +
                          " seconds from " + LocalClock::format(LocalClock::now()));
    case CommandKind::HostSend:
        return rt_.postHostMessage(c.name, c.words[0].text, c.hostArgument);
    case CommandKind::HostAnswer:
        if (!options_.host) throw ScriptError("host answer: the host stand-in is not available yet");
        return options_.host->answer(c.words);
    default:
        return check(c);
    }
}

void ScriptRunner::load(const ScriptCommand& c) {
    int index = c.sceneIndex ? *c.sceneIndex : rt_.library().buildIndexOf(c.name);
    // Cleared before the request, so what the load logs stays for later checks. The single frame
    // below also settles gui presses queued before the load.
    Log::clear();
    rt_.requestLoad(index, false);
    frames(1);
}

void ScriptRunner::click(const ScriptCommand& c) {
    Ref<SceneObject> o = eval_.objectOf(eval_.evaluate(*c.target));
    if (!o->activeInHierarchy())
        throw ScriptError("'" + o->path() + "' is not active in the scene, so it cannot be clicked");
    auto rect = UiLayout::screenRect(*o);
    if (!rect) throw ScriptError("'" + o->path() + "' is not on a canvas");
    glm::vec2 at = rect->centre();
    // Covered means something drawn over the object takes the click. What is under an object that
    // lets clicks through (a button under its label) is where a player's tap goes too.
    std::vector<UiPlacement> order = UiLayout::drawOrder();
    auto indexOf = [&](const SceneObject* x) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].object.get() == x) return i;
        return order.size();
    };
    size_t mine = indexOf(o.get());
    if (mine == order.size()) throw ScriptError("'" + o->path() + "' is not drawn: its canvas is off");
    Ref<SceneObject> hit = UiLayout::hitTest(at);
    // With a button at index 3 and its label child at 4, a hit on the label passes as a
    // descendant, while an unrelated panel at 7 fails the check. A hit at 2 also passes, since it
    // lies under the object. The zero charges the failure to the click command itself.
    if (hit && indexOf(hit.get()) > mine && hit.get() != o.get() && !hit->isDescendantOf(*o))
        throw CheckFailed{"'" + hit->path() + "' is on top of '" + o->path() + "' at " + point(at), "", 0};
    Input::clickAt(at.x, at.y);
}

Value ScriptRunner::operandValue(const ScriptOperand& o) const {
    if (o.literal) return *o.literal;
    return eval_.read(eval_.evaluate(*o.ref));
}

Value ScriptRunner::argumentFor(const OperationInfo& op, const ScriptOperand& o) const {
    // The value is turned into the kind the operation declares before the call, so a wrong
    // argument is a script error and not a log line from inside the operation. Conversions that
    // throw std::invalid_argument are caught below to add the operation's name.
    Value v = operandValue(o);
    try {
        switch (op.arg) {
        case ArgKind::None:
            return {};
        case ArgKind::Int:
            return Value(v.toInt());
        case ArgKind::Float:
            return Value(v.toDouble());
        case ArgKind::Bool:
            return Value(v.toBool());
        case ArgKind::String:
            return Value(v.toStringValue());
        case ArgKind::Object:
            return Value(v.toObject());
        case ArgKind::Component: {
            Ref<Component> r = v.toComponent();
            const ComponentTypeInfo* want = op.argComponentType ? op.argComponentType() : nullptr;
            // A component of the wanted type or one derived from it is accepted. An empty
            // reference is not rejected and reaches the operation as empty. When the operation
            // declares no type, the component goes through unchecked.
            if (Component* comp = r.get(); comp && want && !comp->type().derivesFrom(*want))
                throw ScriptError(op.name + " takes a " + want->name + ", not a " + comp->type().name);
            return Value(r);
        }
        }
    } catch (const std::invalid_argument& e) {
        throw ScriptError("the argument of " + op.name + ": " + e.what());
    }
    return {};
}

// Serves both the call command, with a null result, and the expectation on a call, with a place
// for the value. The operation's name, argument and return value are checked before it is invoked,
// so a mismatch stops the script without running it.
void ScriptRunner::call(const ScriptCommand& c, Value* result) {
    Component* comp = eval_.componentOf(eval_.evaluate(*c.target));
    const OperationInfo* op = comp->type().operation(c.name);
    if (!op) {
        std::string names;
        for (auto& o : comp->type().operations)
            names += (names.empty() ? "" : ", ") + o.name;
        throw ScriptError(comp->type().name + " on '" + comp->object().path() + "' has no operation '" +
                          c.name + "' (it has " + (names.empty() ? "none" : names) + ")");
    }
    if (op->arg == ArgKind::None && c.argument) throw ScriptError(op->name + " takes no argument");
    if (op->arg != ArgKind::None && !c.argument) throw ScriptError(op->name + " needs an argument");
    if (result && !op->returnsValue) throw ScriptError(op->name + " returns nothing to check");
    Value arg = c.argument ? argumentFor(*op, *c.argument) : Value();
    // An error inside is not passed on by guarded, so this flag is the sign that op->call
    // returned. It is set after the assignment and stays false if the operation throws.
    bool finished = false;
    Value r;
    // As when a button or the host calls it: an error inside ends the call with a log line.
    rt_.guarded(*comp, op->name.c_str(), [&] {
        r = op->call(*comp, arg);
        finished = true;
    });
    if (!result) return;
    if (!finished) throw CheckFailed{"the operation stopped with an error (" + lastLogLines(1) + ")", "", 0};
    *result = r;
}

void ScriptRunner::set(const ScriptCommand& c) {
    ScriptPlace p = eval_.evaluate(*c.target);
    Value v = operandValue(*c.argument);
    // An object given for a component reference means its component of the field's type.
    if (ScriptEvaluator::holdsReference(p) && p.type->kind == FieldKind::ComponentRef &&
        v.is<Ref<SceneObject>>())
        if (SceneObject* o = v.as<Ref<SceneObject>>().get()) {
            // If the field's type is PlayManager, the object's PlayManager is looked up and stored
            // in its place. An object without one is an error rather than a silent null, while an
            // empty object reference skips this block and goes to write as it is.
            const ComponentTypeInfo* want = p.type->componentType ? p.type->componentType() : nullptr;
            Component* found = want ? o->get(*want) : nullptr;
            if (!found)
                throw ScriptError("'" + o->path() + "' has no " + (want ? want->name : "component") +
                                  " for " + p.text);
            v = Value(Ref<Component>(found));
        }
    if (p.kind == ScriptPlace::Kind::Field && p.type->kind == FieldKind::Picture && v.is<std::string>() &&
        !v.as<std::string>().empty() && !rt_.library().hasPicture(v.as<std::string>()))
        throw ScriptError("no picture named '" + v.as<std::string>() + "' in pictures/");
    eval_.write(p, v);
}

void ScriptRunner::compare(const Value& actual, const ScriptCommand& c, const Value& expected) {
    if (!compareValues(actual, *c.op, expected))
        throw CheckFailed{showValue(actual), std::string(compareOpText(*c.op)) + " " + showValue(expected),
                          0};
}

void ScriptRunner::check(const ScriptCommand& c) {
    switch (c.kind) {
    case CommandKind::ExpectField:
        compare(eval_.read(eval_.evaluate(*c.target)), c, operandValue(*c.expected));
        break;
    case CommandKind::ExpectCall: {
        Value r;
        call(c, &r);
        compare(r, c, operandValue(*c.expected));
        break;
    }
    case CommandKind::ExpectPref: {
        auto kind = store().kindOf(c.name);
        // A missing key fails the check instead of raising an error, and the message still shows
        // what was wanted. Otherwise the stored kind picks the getter, so a value is not read as
        // another type.
        if (!kind)
            throw CheckFailed{"no key '" + c.name + "'",
                              std::string(compareOpText(*c.op)) + " " + showValue(operandValue(*c.expected)),
                              0};
        Value v = *kind == ValueKind::Int     ? Value(store().getInt(c.name))
                  : *kind == ValueKind::Float ? Value(store().getFloat(c.name))
                                              : Value(store().getString(c.name));
        compare(v, c, operandValue(*c.expected));
        break;
    }
    case CommandKind::ExpectHasPref:
        if (!store().hasKey(c.name)) throw CheckFailed{"no key '" + c.name + "'", "the key is there", 0};
        break;
    case CommandKind::ExpectNoPref:
        if (store().hasKey(c.name)) {
            auto kind = store().kindOf(c.name);
            std::string held = *kind == ValueKind::Int     ? std::to_string(store().getInt(c.name))
                               : *kind == ValueKind::Float ? showValue(Value(store().getFloat(c.name)))
                                                           : showValue(Value(store().getString(c.name)));
            throw CheckFailed{"'" + c.name + "' holds " + held, "no such key", 0};
        }
        break;
    case CommandKind::ExpectLabel: {
        Ref<SceneObject> o = eval_.objectOf(eval_.evaluate(*c.target));
        Label* label = o->get<Label>();
        if (!label) throw ScriptError("no Label on '" + o->path() + "'");
        compare(Value(label->text), c, operandValue(*c.expected));
        break;
    }
    case CommandKind::ExpectActive: {
        Ref<SceneObject> o = eval_.objectOf(eval_.evaluate(*c.target));
        if (o->activeInHierarchy() == c.flag) break;
        std::string actual = o->activeInHierarchy() ? "active" : "not active";
        // An object that is on itself but off in the scene has an inactive ancestor. The walk goes
        // up and names the nearest one: if Panel and Button are on under an inactive Canvas,
        // asking for Button names Canvas.
        if (!o->activeInHierarchy() && o->activeSelf())
            for (SceneObject* p = o->parent().get(); p; p = p->parent().get())
                if (!p->activeSelf()) {
                    actual += " ('" + p->path() + "' above it is inactive)";
                    break;
                }
        throw CheckFailed{actual, c.flag ? "active" : "not active", 0};
    }
    case CommandKind::ExpectCount: {
        const ComponentTypeInfo* type = ComponentRegistry::find(c.name);
        compare(Value(static_cast<int64_t>(rt_.findAll(*type).size())), c,
                Value(static_cast<int64_t>(c.number)));
        break;
    }
    case CommandKind::ExpectLog:
        if (!Log::contains(c.name))
            throw CheckFailed{"not in the log; " + lastLogLines(5), showValue(Value(c.name)), 0};
        break;
    case CommandKind::ExpectLogCount:
        compare(Value(static_cast<int64_t>(Log::count(c.name))), c, Value(static_cast<int64_t>(c.number)));
        break;
    case CommandKind::ExpectHost: {
        if (!options_.host) throw ScriptError("expect host: the host stand-in is not available yet");
        if (auto failed = options_.host->expect(c.words)) throw CheckFailed{*failed, "", 0};
        break;
    }
    default:
        throw ScriptError("this command cannot run here");
    }
    // Reached only by checks that held, since a failed one has thrown; the count in the report
    // leaves the failing check out.
    ++checks_;
}

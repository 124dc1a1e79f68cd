// The haulage program's command line and its headless runner.
#pragma once

int runHaulage(int argc, char** argv);

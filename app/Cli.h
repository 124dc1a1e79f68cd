// The haulage program: read the command line, open the player's progress, run.
#pragma once

int runHaulage(int argc, char** argv);

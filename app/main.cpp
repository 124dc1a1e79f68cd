/*
 * Hands the command line to runHaulage and returns its exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) {
    return runHaulage(argc, argv);
}

// The stand-in for the main checkbook program.
#include "brack2/program.h"

int main(int argc, char** argv) { return brack2::brack2_main(argc, argv); }

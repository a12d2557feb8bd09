#pragma once
// Ending the program from deep inside a routine (the graphics interface's
// stop) without std::exit, so the shell can tidy up and a test host can see
// the exit status. Only the shell catches it.
struct ProgramExit {
    int status;
};

[[noreturn]] inline void ExitProgram(int status) { throw ProgramExit{status}; }

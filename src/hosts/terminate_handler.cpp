// What ends the program on an exception nobody catches. libstdc++'s own
// handler writes the exception's type demangled, and its demangler is about
// 45 KB of code, a sixth of the Windows .exe and as much of the desktop
// program's pages in memory. This one writes the exception's message, as
// that one does after the type, and aborts as it does. Linked into a
// program as an object of its own, it stands in for the library's, which is
// then never pulled in.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& error) {
            // fputs, not printf: printf's formatting would cost the .exe 20 KB.
            std::fputs("terminate called after an exception: ", stderr);
            std::fputs(error.what(), stderr);
            std::fputs("\n", stderr);
        } catch (...) {
            std::fputs("terminate called after an exception\n", stderr);
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

}  // namespace __gnu_cxx

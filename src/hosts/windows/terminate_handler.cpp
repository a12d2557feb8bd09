// What ends the program on an exception nobody catches. libstdc++'s own
// handler first writes the exception's type to stderr, demangled, and its
// demangler is about a sixth of the .exe; a windowed program has no stderr
// anyone reads, so this one only aborts, as that one does after writing.
// Linked into the .exe as an object of its own, it stands in for the
// library's, which is then never pulled in.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx

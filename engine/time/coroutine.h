#pragma once
// <coroutine>, on every compiler the game is built with. The browser build's libc++ (emcc 3.1.6,
// clang 14) has the coroutine types only in <experimental/coroutine>; the compiler finds them
// in std just as well, so they are brought there. Everything else includes the real header.
#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
// Clang warns at every coroutine that the experimental names go in LLVM 15: for the rest of a
// file that includes this, as those are where it warns.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif

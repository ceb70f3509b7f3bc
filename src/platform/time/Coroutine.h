#pragma once
// The standard coroutine types. The browser toolchain's library predates <coroutine> and has them only
// as std::experimental, which its compiler also accepts; they are named into std there.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

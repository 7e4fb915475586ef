#pragma once
// What differs between the desktop build and the browser build, in one place; nothing above the
// platform layer asks which one it runs on.
namespace engine::platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

// Whether the game may start threads of its own. The browser build has none: threads on a web
// page need shared memory, which a page gets only from a server that sends special headers,
// and the game must run from any static file server. There the work a desktop hands to a
// thread runs on the main loop instead:
//   - the clip worker renders the clips a slice at a time at the end of each frame, a few
//     milliseconds of it (engine/audio/clip_worker.h);
//   - the music's first pass is made on the calling thread alone (engine/audio/synth);
//   - the audio device opens on the main thread after the first frame, as on the desktop;
//   - a simulated ad network's "background" events are raised on the main thread directly.
inline constexpr bool kThreads = !kBrowser;

// Whether the game sets how its window shows frames: fullscreen, vsync and a frame-rate cap. A
// page's canvas goes fullscreen at the page's first tap and draws at the browser's animation
// frames, so there these choices would change nothing: the settings panel leaves them out.
inline constexpr bool kDisplayModes = !kBrowser;

// The store's journal. WAL shares an index between connections through a memory-mapped file,
// which the browser's file system only copies: there the store (and the analytics connection
// beside it) keeps a rollback journal, safe with one thread.
inline constexpr const char* kStoreJournal = kBrowser ? "PRAGMA journal_mode=DELETE;" : "PRAGMA journal_mode=WAL;";

// A WebAssembly program has no ELF build id to tell its build by (a record's identity): the
// compiler and the build's date and time stand for it. And nothing is started beside it: an
// address opens through the page (a new tab), never through xdg-open. Nor has it a program file to
// find the game's files beside: the page puts them at one fixed folder (app/asset_folder.cpp).

}  // namespace engine::platform

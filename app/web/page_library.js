// The page's side of the game's calls (emcc --js-library). SDL's audio, built from its source
// package rather than as an emcc port, calls two of emcc's helpers that only a port pulls in:
// they come in as the dependencies of these.
mergeInto(LibraryManager.library, {
  sirenhound_page_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  sirenhound_page_started: function () {
    if (Module.onGameStart) Module.onGameStart();
  },
  sirenhound_page_first_frame: function () {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },
  sirenhound_page_ended: function (code) {
    if (Module.onGameEnd) Module.onGameEnd(code);
  },
  // WebGL's own RENDERER is the browser's name; the GPU's comes through the debug extension.
  sirenhound_page_gpu_name: function (buffer, size) {
    const gl = Module['ctx'];
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '', buffer, size);
  },
  sirenhound_open_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});

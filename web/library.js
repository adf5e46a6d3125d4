// The page's own answers to the runtime's questions (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's drawing buffer at its CSS size times this ratio
  // (on opening and on every resize). The page may draw fewer pixels than the
  // screen has (Module.tailhopPixelRatio, in the page) and let the browser
  // scale the picture up.
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module['tailhopPixelRatio'] === 'function') return Module['tailhopPixelRatio']();
    return window.devicePixelRatio || 1.0;
  },
});

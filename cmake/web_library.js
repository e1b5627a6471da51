// Overrides of emscripten's own JavaScript for the browser build.
mergeInto(LibraryManager.library, {
  // With the frame loop waiting on the page (asyncify), emscripten's fsync would pause the
  // program until IndexedDB has the file, from inside code that cannot pause. The in-memory file
  // system is already up to date when fsync is called; the page writes the data folder back to
  // IndexedDB after every change (web/page.js).
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function(fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});

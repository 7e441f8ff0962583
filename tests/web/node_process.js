// The test programs under node: getpid() is the node process's own id (the
// toolchain's C library answers 42 for every process), so that tests that
// make a folder per process do not share it when ctest runs them in parallel.
mergeInto(LibraryManager.library, {
  getpid: function() {
    return process.pid;
  },
});

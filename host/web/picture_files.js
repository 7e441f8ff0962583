// The program's files in the browser: the 43 pictures, read only. The page
// hands them over as Module.pictureFiles (a Map of name to bytes) before the
// program starts; open(2), fstat(2), fcntl(2), read, seek and close on them
// are answered here, so the program opens its pictures as it does on the
// desktop (display/picture.cpp) without emscripten's whole file system in
// the page (half of cuerpo.js). Any other name does not exist; the standard
// output and error still go where emscripten sends them.
//
// An emscripten JavaScript library (--js-library): its functions replace
// the system library's of the same name, for the system calls of
// emscripten 3.1.6 (Debian 12).
mergeInto(LibraryManager.library, {
  $pictureFiles: {
    open: [],  // by descriptor - 3: {bytes, at}
    stream: function (fd) {
      return pictureFiles.open[fd - 3];
    },
  },

  __syscall_open__deps: ['$pictureFiles'],
  __syscall_open: function (path, flags) {
    const name = UTF8ToString(path).replace(/^(\.\/)+/, '');
    const bytes = Module.pictureFiles && Module.pictureFiles.get(name);
    if (!bytes) return -{{{ cDefine('ENOENT') }}};
    if ((flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}}) return -{{{ cDefine('EROFS') }}};
    let slot = pictureFiles.open.indexOf(null);
    if (slot < 0) slot = pictureFiles.open.push(null) - 1;
    pictureFiles.open[slot] = {bytes, at: 0, flags};
    return slot + 3;
  },

  __syscall_fstat64__deps: ['$pictureFiles'],
  __syscall_fstat64: function (fd, buf) {
    const stream = pictureFiles.stream(fd);
    if (!stream) return -{{{ cDefine('EBADF') }}};
    const mode = {{{ cDefine('S_IFREG') }}} | 0o444;
    HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'mode', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'stream.bytes.length', 'i64') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
    return 0;
  },

  __syscall_fcntl64__deps: ['$pictureFiles'],
  __syscall_fcntl64: function (fd, cmd, varargs) {
    const stream = pictureFiles.stream(fd);
    if (!stream) return -{{{ cDefine('EBADF') }}};
    switch (cmd) {
      case {{{ cDefine('F_GETFL') }}}:
        return stream.flags;
      case {{{ cDefine('F_SETFL') }}}:
        stream.flags = {{{ makeGetValue('varargs', 0, 'i32') }}};
        return 0;
      case {{{ cDefine('F_GETFD') }}}:
      case {{{ cDefine('F_SETFD') }}}:
        return 0;
      default:
        return -{{{ cDefine('EINVAL') }}};
    }
  },

  fd_read__deps: ['$pictureFiles'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    const stream = pictureFiles.stream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    let total = 0;
    for (let i = 0; i < iovcnt; ++i) {
      const ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
      const len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
      iov += {{{ C_STRUCTS.iovec.__size__ }}};
      const part = stream.bytes.subarray(stream.at, stream.at + len);
      HEAPU8.set(part, ptr);
      stream.at += part.length;
      total += part.length;
      if (part.length < len) break;
    }
    {{{ makeSetValue('pnum', 0, 'total', 'i32') }}};
    return 0;
  },

  fd_seek__deps: ['$pictureFiles'],
  fd_seek: function (fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    const stream = pictureFiles.stream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    const offset = offset_high * 0x100000000 + (offset_low >>> 0);
    const from = [0, stream.at, stream.bytes.length][whence];
    if (from === undefined || from + offset < 0) return {{{ cDefine('EINVAL') }}};
    stream.at = from + offset;
    {{{ makeSetValue('newOffset', '0', 'stream.at', 'i64') }}};
    return 0;
  },

  fd_close__deps: ['$pictureFiles'],
  fd_close: function (fd) {
    if (!pictureFiles.stream(fd)) return {{{ cDefine('EBADF') }}};
    pictureFiles.open[fd - 3] = null;
    return 0;
  },
});

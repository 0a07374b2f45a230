// The page program's files: one run's, in its memory, as plain bytes by their whole path. The
// page puts in what a run reads (Module.FS.writeFile) and takes out what it wrote
// (Module.FS.readFile, null when there is no such file). The C library's calls for files land
// here: what the program does with files (open, read, write, seek, stat, rename, unlink, a
// temporary file, realpath's readlink) and no more: emscripten's own file system does all that
// and much the program never does, in 35 KB of the page's script. Descriptors 0 to 2 are the
// console, a terminal as before: a line goes to Module.print or printErr at its newline, and
// the rest at the end of the run.
mergeInto(LibraryManager.library, {
  $PageFiles__postset: function () {
    addAtExit("PageFiles.quit();");
    return 'Module["FS"] = PageFiles;';
  },
  $PageFiles: {
    // By path: { dir } or { data, size }, each with its mode, inode number and time of its last
    // change (ms).
    nodes: null,
    // By descriptor: { node, at, flags } shared by a descriptor and its duplicates, or
    // { console: its lines' buffer, fd }.
    fds: null,
    ino: 0,
    init: () => {
      if (PageFiles.nodes) return;
      PageFiles.nodes = new Map();
      for (const dir of ["/", "/tmp", "/home", "/home/web_user"])
        PageFiles.nodes.set(dir, PageFiles.made({ dir: true, mode: 0o40777 }));
      PageFiles.fds = [0, 1, 2].map((fd) => ({ console: [], fd }));
    },
    made: (node) => Object.assign(node, { ino: ++PageFiles.ino, time: Date.now() }),
    // The whole path of name, from the root (the working folder).
    path: (name) => {
      const parts = [];
      for (const part of name.split("/")) {
        if (part === "..") parts.pop();
        else if (part && part !== ".") parts.push(part);
      }
      return "/" + parts.join("/");
    },
    // The path of the named file if its folder is there, else a negative error number.
    place: (pointer) => {
      PageFiles.init();
      const name = UTF8ToString(pointer);
      if (!name) return -{{{ cDefine('ENOENT') }}};
      const path = PageFiles.path(name);
      const folder = PageFiles.nodes.get(path.slice(0, path.lastIndexOf("/")) || "/");
      if (!folder) return -{{{ cDefine('ENOENT') }}};
      return folder.dir ? path : -{{{ cDefine('ENOTDIR') }}};
    },
    fd: (fd) => {
      PageFiles.init();
      return PageFiles.fds[fd];
    },
    // The lowest descriptor free from `from` on.
    add: (file, from = 0) => {
      let fd = from;
      while (PageFiles.fds[fd]) ++fd;
      PageFiles.fds[fd] = file;
      return fd;
    },
    stat: (node, buf) => {
      const mode = node.console ? 0o20620 : node.mode;
      const size = node.console ? 0 : node.dir ? 4096 : node.size;
      const ino = node.console ? node.fd + 1000 : node.ino;
      HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_dev, 'node.console ? 2 : 1', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.__st_ino_truncated, 'ino', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'mode', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'size', 'i64') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_blocks, 'Math.ceil(size / 512)', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_ino, 'ino', 'i64') }}};
      const time = ((node.console ? Date.now() : node.time) / 1000) | 0;
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_atim.tv_sec, 'time', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_mtim.tv_sec, 'time', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_ctim.tv_sec, 'time', 'i32') }}};
      return 0;
    },
    statFd: (fd, buf) => {
      const file = PageFiles.fd(fd);
      if (!file) return -{{{ cDefine('EBADF') }}};
      return PageFiles.stat(file.console ? file : file.node, buf);
    },
    // The named file's { path, node }, or a negative error number.
    found: (pointer) => {
      const path = PageFiles.place(pointer);
      if (typeof path === "number") return path;
      const node = PageFiles.nodes.get(path);
      return node ? { path, node } : -{{{ cDefine('ENOENT') }}};
    },
    statPath: (pointer, buf) => {
      const file = PageFiles.found(pointer);
      return typeof file === "number" ? file : PageFiles.stat(file.node, buf);
    },
    // Room for size bytes in a file, its contents kept.
    grow: (node, size) => {
      if (size > node.data.length) {
        const data = new Uint8Array(Math.max(size, node.data.length * 2, 256));
        data.set(node.data.subarray(0, node.size));
        node.data = data;
      }
    },
    // The bytes of the buffers of an iovec array, each a (pointer, length) pair, to each (which
    // takes a part of the memory, and returns how many of its bytes it took).
    each: (iov, iovcnt, each) => {
      let done = 0;
      for (let i = 0; i < iovcnt; i++) {
        const ptr = {{{ makeGetValue('iov', 'i * 8', 'i32') }}};
        const len = {{{ makeGetValue('iov', 'i * 8 + 4', 'i32') }}};
        const took = each(ptr, len);
        done += took;
        if (took < len) break;
      }
      return done;
    },
    line: (file) => {
      (file.fd === 2 ? err : out)(UTF8ArrayToString(file.console, 0));
      file.console = [];
    },
    // The C library's buffers written out, and the console's last lines that had no newline.
    quit: () => {
#if hasExportedFunction('___stdio_exit')
      ___stdio_exit();
#endif
      if (!PageFiles.fds) return;
      for (const file of PageFiles.fds)
        if (file && file.console && file.console.length) PageFiles.line(file);
    },
    writeFile: (name, contents) => {
      PageFiles.init();
      const data =
        typeof contents === "string" ? new TextEncoder().encode(contents) : new Uint8Array(contents);
      PageFiles.nodes.set(PageFiles.path(name),
                          PageFiles.made({ data, size: data.length, mode: 0o100666 }));
    },
    readFile: (name) => {
      PageFiles.init();
      const node = PageFiles.nodes.get(PageFiles.path(name));
      return node && !node.dir ? node.data.slice(0, node.size) : null;
    },
  },

  __syscall_open__deps: ['$PageFiles'],
  __syscall_open: function (pointer, flags, varargs) {
    const path = PageFiles.place(pointer);
    if (typeof path === "number") return path;
    let node = PageFiles.nodes.get(path);
    const writes = (flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}};
    if (node) {
      if ((flags & {{{ cDefine('O_CREAT') }}}) && (flags & {{{ cDefine('O_EXCL') }}}))
        return -{{{ cDefine('EEXIST') }}};
      if (node.dir && writes) return -{{{ cDefine('EISDIR') }}};
      if (!node.dir && (flags & {{{ cDefine('O_DIRECTORY') }}})) return -{{{ cDefine('ENOTDIR') }}};
      if (!node.dir && writes && (flags & {{{ cDefine('O_TRUNC') }}})) {
        node.size = 0;
        node.time = Date.now();
      }
    } else {
      if (!(flags & {{{ cDefine('O_CREAT') }}})) return -{{{ cDefine('ENOENT') }}};
      const mode = varargs ? {{{ makeGetValue('varargs', 0, 'i32') }}} : 0;
      node = PageFiles.made({ data: new Uint8Array(0), size: 0, mode: 0o100000 | (mode & 0o7777) });
      PageFiles.nodes.set(path, node);
    }
    return PageFiles.add({ node, at: 0, flags });
  },
  __syscall_fcntl64__deps: ['$PageFiles'],
  __syscall_fcntl64: function (fd, cmd, varargs) {
    const file = PageFiles.fd(fd);
    if (!file) return -{{{ cDefine('EBADF') }}};
    switch (cmd) {
      // The C library asks for F_DUPFD_CLOEXEC as F_DUPFD when that is refused.
      case {{{ cDefine('F_DUPFD') }}}: {
        let copy = {{{ makeGetValue('varargs', 0, 'i32') }}};
        if (copy < 0) return -{{{ cDefine('EINVAL') }}};
        return PageFiles.add(file, copy);
      }
      case {{{ cDefine('F_GETFD') }}}:
      case {{{ cDefine('F_SETFD') }}}:
        return 0;
      case {{{ cDefine('F_GETFL') }}}:
        return file.flags || {{{ cDefine('O_RDWR') }}};
      case {{{ cDefine('F_SETFL') }}}:
        if (!file.console) file.flags |= {{{ makeGetValue('varargs', 0, 'i32') }}};
        return 0;
      default:
        return -{{{ cDefine('EINVAL') }}};
    }
  },
  __syscall_ioctl__deps: ['$PageFiles'],
  __syscall_ioctl: function (fd, op, varargs) {
    const file = PageFiles.fd(fd);
    if (!file) return -{{{ cDefine('EBADF') }}};
    return file.console ? 0 : -{{{ cDefine('ENOTTY') }}};
  },
  __syscall_stat64__deps: ['$PageFiles'],
  __syscall_stat64: function (pointer, buf) {
    return PageFiles.statPath(pointer, buf);
  },
  __syscall_lstat64__deps: ['$PageFiles'],
  __syscall_lstat64: function (pointer, buf) {
    return PageFiles.statPath(pointer, buf);
  },
  __syscall_fstat64__deps: ['$PageFiles'],
  __syscall_fstat64: function (fd, buf) {
    return PageFiles.statFd(fd, buf);
  },
  __syscall_fstatat64__deps: ['$PageFiles'],
  __syscall_fstatat64: function (dirfd, pointer, buf, flags) {
    if ((flags & {{{ cDefine('AT_EMPTY_PATH') }}}) && !HEAPU8[pointer])
      return PageFiles.statFd(dirfd, buf);
    return PageFiles.statPath(pointer, buf);
  },
  __syscall_unlink__deps: ['$PageFiles'],
  __syscall_unlink: function (pointer) {
    const file = PageFiles.found(pointer);
    if (typeof file === "number") return file;
    if (file.node.dir) return -{{{ cDefine('EISDIR') }}};
    PageFiles.nodes.delete(file.path);
    return 0;
  },
  __syscall_rename__deps: ['$PageFiles'],
  __syscall_rename: function (oldPointer, newPointer) {
    const from = PageFiles.place(oldPointer), to = PageFiles.place(newPointer);
    if (typeof from === "number") return from;
    if (typeof to === "number") return to;
    const node = PageFiles.nodes.get(from), there = PageFiles.nodes.get(to);
    if (!node) return -{{{ cDefine('ENOENT') }}};
    if (from === to) return 0;
    if (node.dir) {
      if (there || to.startsWith(from + "/")) return -{{{ cDefine('EINVAL') }}};
      for (const path of [...PageFiles.nodes.keys()]) {
        if (path === from || path.startsWith(from + "/")) {
          const moved = PageFiles.nodes.get(path);
          PageFiles.nodes.delete(path);
          PageFiles.nodes.set(to + path.slice(from.length), moved);
        }
      }
      return 0;
    }
    if (there && there.dir) return -{{{ cDefine('EISDIR') }}};
    PageFiles.nodes.delete(from);
    PageFiles.nodes.set(to, node);
    return 0;
  },
  __syscall_mkdir__deps: ['$PageFiles'],
  __syscall_mkdir: function (pointer, mode) {
    const path = PageFiles.place(pointer);
    if (typeof path === "number") return path;
    if (PageFiles.nodes.has(path)) return -{{{ cDefine('EEXIST') }}};
    PageFiles.nodes.set(path, PageFiles.made({ dir: true, mode: 0o40000 | (mode & 0o7777) }));
    return 0;
  },
  __syscall_rmdir__deps: ['$PageFiles'],
  __syscall_rmdir: function (pointer) {
    const file = PageFiles.found(pointer);
    if (typeof file === "number") return file;
    const path = file.path;
    if (!file.node.dir) return -{{{ cDefine('ENOTDIR') }}};
    if (path === "/") return -{{{ cDefine('EBUSY') }}};
    for (const other of PageFiles.nodes.keys())
      if (other.startsWith(path + "/")) return -{{{ cDefine('ENOTEMPTY') }}};
    PageFiles.nodes.delete(path);
    return 0;
  },
  // No file is a link.
  __syscall_readlink__deps: ['$PageFiles'],
  __syscall_readlink: function (pointer, buf, bufsize) {
    const path = PageFiles.place(pointer);
    if (typeof path === "number") return path;
    return PageFiles.nodes.has(path) ? -{{{ cDefine('EINVAL') }}} : -{{{ cDefine('ENOENT') }}};
  },
  __syscall_getcwd: function (buf, size) {
    if (size === 0) return -{{{ cDefine('EINVAL') }}};
    if (size < 2) return -{{{ cDefine('ERANGE') }}};
    stringToUTF8("/", buf, size);
    return buf;
  },
  __syscall_getuid32: function () {
    return 0;
  },
  __syscall_chmod__deps: ['$PageFiles'],
  __syscall_chmod: function (pointer, mode) {
    const file = PageFiles.found(pointer);
    if (typeof file === "number") return file;
    file.node.mode = (file.node.mode & ~0o7777) | (mode & 0o7777);
    return 0;
  },
  __syscall_fchmod__deps: ['$PageFiles'],
  __syscall_fchmod: function (fd, mode) {
    const file = PageFiles.fd(fd);
    if (!file) return -{{{ cDefine('EBADF') }}};
    if (!file.console) file.node.mode = (file.node.mode & ~0o7777) | (mode & 0o7777);
    return 0;
  },
  __syscall_ftruncate64__deps: ['$PageFiles'],
  __syscall_ftruncate64: function (fd, low, high) {
    const file = PageFiles.fd(fd);
    if (!file) return -{{{ cDefine('EBADF') }}};
    if (file.console || file.node.dir || low < 0) return -{{{ cDefine('EINVAL') }}};
    PageFiles.grow(file.node, low);
    file.node.data.fill(0, Math.min(file.node.size, low), low);
    file.node.size = low;
    file.node.time = Date.now();
    return 0;
  },

  fd_write__deps: ['$PageFiles'],
  fd_write__postset: '',
  fd_write: function (fd, iov, iovcnt, pnum) {
    const file = PageFiles.fd(fd);
    if (!file) return {{{ cDefine('EBADF') }}};
    let num;
    if (file.console) {
      num = PageFiles.each(iov, iovcnt, (ptr, len) => {
        for (let i = 0; i < len; i++) {
          const c = HEAPU8[ptr + i];
          if (c === 10) PageFiles.line(file);
          else if (c !== 0) file.console.push(c);
        }
        return len;
      });
    } else {
      if ((file.flags & {{{ cDefine('O_ACCMODE') }}}) === {{{ cDefine('O_RDONLY') }}})
        return {{{ cDefine('EBADF') }}};
      const node = file.node;
      if (file.flags & {{{ cDefine('O_APPEND') }}}) file.at = node.size;
      node.time = Date.now();
      num = PageFiles.each(iov, iovcnt, (ptr, len) => {
        PageFiles.grow(node, file.at + len);
        node.data.fill(0, node.size, file.at);
        node.data.set(HEAPU8.subarray(ptr, ptr + len), file.at);
        file.at += len;
        node.size = Math.max(node.size, file.at);
        return len;
      });
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },
  // Reads at a descriptor's place, or at offset (and then leaves its place).
  $pageRead__deps: ['$PageFiles'],
  $pageRead: function (fd, iov, iovcnt, offset, pnum) {
    const file = PageFiles.fd(fd);
    if (!file) return {{{ cDefine('EBADF') }}};
    let num = 0;
    if (!file.console) {
      if ((file.flags & {{{ cDefine('O_ACCMODE') }}}) === {{{ cDefine('O_WRONLY') }}})
        return {{{ cDefine('EBADF') }}};
      const node = file.node;
      if (node.dir) return {{{ cDefine('EISDIR') }}};
      let at = offset === undefined ? file.at : offset;
      num = PageFiles.each(iov, iovcnt, (ptr, len) => {
        const took = Math.max(0, Math.min(len, node.size - at));
        HEAPU8.set(node.data.subarray(at, at + took), ptr);
        at += took;
        return took;
      });
      if (offset === undefined) file.at = at;
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },
  fd_read__deps: ['$pageRead'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    return pageRead(fd, iov, iovcnt, undefined, pnum);
  },
  fd_pread__deps: ['$pageRead'],
  fd_pread: function (fd, iov, iovcnt, {{{ defineI64Param('offset') }}}, pnum) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    return pageRead(fd, iov, iovcnt, offset_low >>> 0, pnum);
  },
  fd_seek__deps: ['$PageFiles'],
  fd_seek: function (fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    const file = PageFiles.fd(fd);
    if (!file) return {{{ cDefine('EBADF') }}};
    if (file.console) return {{{ cDefine('ESPIPE') }}};
    const offset = offset_high * 0x100000000 + (offset_low >>> 0);
    const from = whence === {{{ cDefine('SEEK_SET') }}} ? 0
      : whence === {{{ cDefine('SEEK_CUR') }}} ? file.at
      : whence === {{{ cDefine('SEEK_END') }}} ? file.node.size : NaN;
    const at = from + offset;
    if (!(at >= 0)) return {{{ cDefine('EINVAL') }}};
    file.at = at;
    {{{ makeSetValue('newOffset', 0, 'at', 'i64') }}};
    return 0;
  },
  fd_close__deps: ['$PageFiles'],
  fd_close: function (fd) {
    const file = PageFiles.fd(fd);
    if (!file) return {{{ cDefine('EBADF') }}};
    if (file.console && file.console.length) PageFiles.line(file);
    PageFiles.fds[fd] = undefined;
    return 0;
  },
  fd_fdstat_get__deps: ['$PageFiles'],
  fd_fdstat_get: function (fd, pbuf) {
    const file = PageFiles.fd(fd);
    if (!file) return {{{ cDefine('EBADF') }}};
    const type = file.console ? {{{ cDefine('__WASI_FILETYPE_CHARACTER_DEVICE') }}}
      : file.node.dir ? {{{ cDefine('__WASI_FILETYPE_DIRECTORY') }}}
      : {{{ cDefine('__WASI_FILETYPE_REGULAR_FILE') }}};
    {{{ makeSetValue('pbuf', C_STRUCTS.__wasi_fdstat_t.fs_filetype, 'type', 'i8') }}};
    return 0;
  },
});

// The page program's wait (platform/web/video_page.cpp): emscripten_sleep's, and when keyEnds,
// Module.pageWake ends it early, once the JavaScript that typed the key is done.
mergeInto(LibraryManager.library, {
  PageSleep__deps: ['$callUserCallback'],
  PageSleep: function (ms, keyEnds) {
    return Asyncify.handleSleep((wakeUp) => {
      {{{ runtimeKeepalivePush() }}}
      let done = false;
      const wake = (byKey) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        Module.pageWake = null;
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(() => wakeUp(byKey ? 1 : 0));
      };
      const timer = setTimeout(wake, ms, false);
      Module.pageWake = keyEnds ? () => queueMicrotask(() => wake(true)) : null;
    });
  },
});

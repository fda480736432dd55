// The page of the web build: starts the game (xianlu.js, .wasm, .data beside it) with the flags of
// its address, keeps the saved files in the browser's storage, gives the game the phone's keyboard,
// and installs the service worker that plays it offline.
//   ?seed=N       the random source's seed, as --seed N
//   ?strict=1     a contained error stops the game, as --strict
//   ?flushdelay=MS  tests only: each copy to the browser's storage waits MS first, so a test can
//                 close the page in the middle of it
'use strict';
(function () {
  const BUILD = '@BUILD@';  // tools/web_site.py writes the build's stamp here and in sw.js
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const keyboard = document.getElementById('keyboard');
  // What the browser test reads.
  const state = (window.xianlu = { build: BUILD, flushes: 0, flushing: false, started: false, errors: [] });
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const say = (text) => { status.textContent = text; loading.hidden = !text; };
  // The theme last played, kept apart from the saves, so the loading screen wears it too.
  const THEME = 'xianlu-theme';
  try { if (localStorage.getItem(THEME) === '纸') document.documentElement.classList.add('paper'); } catch (e) { /* private mode */ }
  // What the browser test reads of a refused script or style (none may be: the page keeps its CSP).
  document.addEventListener('securitypolicyviolation', (e) =>
    state.errors.push('content security policy: ' + e.violatedDirective + ' ' + e.blockedURI));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- The saved files: /data is the browser's storage (IndexedDB), copied in before the game
  // starts and back after every save, and when the page is hidden or closed. Each copy back is one
  // IndexedDB transaction: a page closed in the middle of it leaves the copy before.
  const flushDelay = Math.max(0, Number(params.get('flushdelay')) || 0);
  let mounted = false, again = false;
  function flush() {
    if (!mounted) return;
    if (state.flushing) { again = true; return; }
    state.flushing = true;
    setTimeout(() => FS.syncfs(false, (err) => {
      state.flushing = false;
      if (err) {
        console.warn('storage: ' + err);
        toast('存档没能存进浏览器的存储（' + (err.name || err) + '）：空间可能已满，或浏览器在无痕模式。');
      } else {
        state.flushes++;
        rememberSaves();
      }
      if (again) { again = false; flush(); }
    }), flushDelay);
  }
  function mountStorage() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      if (err) console.warn('storage: ' + err);
      mounted = !err;
      if (mounted) savesLost = lostSaves();
      Module.removeRunDependency('storage');
    });
  }
  // The browser may evict the saves' storage and keep this page's other storage: a marker kept
  // apart (localStorage) says whether a save was in storage after the last copy, so a save gone
  // missing is told instead of showing empty slots in silence.
  const SAVE = '/data/cd/cd.txt', SAVES_KEPT = 'xianlu-saves-kept';
  let savesLost = false;
  const SAVES_LOST = '浏览器清除了本站的存档，上次的存档已不在了。';
  const saveThere = () => FS.analyzePath(SAVE).exists || FS.analyzePath(SAVE + '.bak').exists;
  function rememberSaves() {
    try {
      localStorage.setItem(SAVES_KEPT, saveThere() ? '1' : '0');
      const prefs = FS.analyzePath('/data/prefs.txt').exists ? FS.readFile('/data/prefs.txt', { encoding: 'utf8' }) : '';
      const theme = /^主题=(.*)$/m.exec(prefs);
      localStorage.setItem(THEME, theme ? theme[1] : '');
    } catch (e) { /* private mode */ }
  }
  function lostSaves() {
    try { return localStorage.getItem(SAVES_KEPT) === '1' && !saveThere(); } catch (e) { return false; }
  }
  // Leaving: the game writes what it still holds (settings gathered for a second), which flushes.
  function leaving() {
    if (state.started) Module.ccall('xianlu_web_leaving', null, [], []);
    flush();
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') leaving(); });
  window.addEventListener('pagehide', leaving);

  function toast(text) {
    if (state.started) Module.ccall('xianlu_web_toast', null, ['string'], [text]);
  }

  // The browser may clear storage it was not asked to keep: ask, and tell the player when refused.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => {
        state.persisted = kept;
        if (!kept) toast('浏览器没有答应长久保留本站的数据：清理浏览器数据时，存档可能随之消失。');
      })
      .catch(() => {});
  }

  // ---- The phone's keyboard: while the game's field has focus, the hidden input element has focus,
  // laid over the field (where the IME puts its candidates; taps go through it to the game, whose
  // field and buttons may share the place). What is typed or composed goes to the field. A no-break
  // space stays in the element so that a Backspace on an empty field still arrives (as its removal).
  const KEEP = '\u00a0';
  let composing = false;
  const text = (t) => t && Module.ccall('xianlu_web_text', null, ['string'], [t]);
  const editing = (t) => Module.ccall('xianlu_web_editing', null, ['string'], [t]);
  const key = (k) => Module.ccall('xianlu_web_key', null, ['number'], [k]);
  function resetKeyboard() {
    keyboard.value = KEEP;
    keyboard.setSelectionRange(1, 1);
  }
  keyboard.addEventListener('compositionstart', () => { composing = true; });
  keyboard.addEventListener('compositionupdate', (e) => editing(e.data || ''));
  keyboard.addEventListener('compositionend', (e) => {
    composing = false;
    editing('');
    text(e.data || '');
    resetKeyboard();
  });
  keyboard.addEventListener('input', (e) => {
    if (composing || e.isComposing) return;
    const v = keyboard.value;
    if (!v.startsWith(KEEP)) key(2);
    else text(v.slice(KEEP.length));
    resetKeyboard();
  });
  keyboard.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    const k = { Enter: 1, Escape: 3 }[e.key];
    if (k) { e.preventDefault(); key(k); }
  });

  // ---- The whole font, fetched only when the game shows a character its packed font lacks (a typed
  // or imported name); until it arrives that character is a box. A failed fetch is tried again when
  // the browser is back online, or in a while.
  const FULL_FONT = '@FULLFONT@';
  let fullFont = 'none';
  function fetchFullFont() {
    if (fullFont !== 'none') return;
    fullFont = 'loading';
    fetch(FULL_FONT)
      .then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
      .then((bytes) => {
        const file = '/fonts/' + FULL_FONT;
        FS.writeFile(file, new Uint8Array(bytes));
        fullFont = 'done';
        state.fullFontAt = performance.now();
        Module.ccall('xianlu_web_font', null, ['string'], [file]);
      })
      .catch((e) => {
        console.warn('font: ' + e);
        fullFont = 'failed';
        const again = () => { window.removeEventListener('online', again); if (fullFont === 'failed') { fullFont = 'none'; fetchFullFont(); } };
        window.addEventListener('online', again);
        setTimeout(again, 15000);
      });
  }

  // ---- The game.
  function start(anotherTab) {
    const args = [];
    if (/^[0-9]{1,20}$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
    if (params.get('strict') === '1') args.push('--strict');
    if (anotherTab) args.push('--another-tab');
    window.Module = {
      canvas: canvas,
      arguments: args,
      preRun: [anotherTab ? () => {} : mountStorage],
      print: (t) => console.log(t),
      printErr: (t) => { console.warn(t); if (/^error|contained/.test(t)) state.errors.push(t); },
      onRuntimeInitialized: () => {
        say('');
        state.started = true;
        state.startedAt = performance.now();
        canvas.focus({ preventScroll: true });
        if (window.xianluReader) window.xianluReader.start();
        if (!anotherTab) guardBack();
        // The bench's start-up figure: the first frame that shows the home screen's first button.
        // The saves gone missing are told over it.
        const home = () => {
          if (Module.ccall('xianlu_web_where', 'string', ['string'], ['开始修仙'])) {
            state.homeAt = performance.now();
            if (savesLost) {
              state.savesLost = true;
              toast(SAVES_LOST);
            }
          } else if (performance.now() < 60000) requestAnimationFrame(home);
        };
        requestAnimationFrame(home);
        if (!anotherTab) askToKeepStorage();
      },
      onAbort: (what) => say('游戏出错停止了：' + what + '\n请刷新页面。'),
      xianluOpenLink: (url) => {
        const tab = window.open(url, '_blank');
        if (tab) tab.opener = null;
        return !!tab;
      },
      xianluFlush: flush,
      // Only where the browser has it (and lets the page: after the player's first touch).
      xianluVibrate: (pattern) => { if (navigator.vibrate) navigator.vibrate(Array.from(pattern)); },
      xianluFullFont: fetchFullFont,
      // Export: the bytes as a download under the name.
      xianluDownload: (name, ptr, size) => {
        const type = name.endsWith('.json') ? 'application/json' : 'text/plain';
        const url = URL.createObjectURL(new Blob([Module.HEAPU8.slice(ptr, ptr + size)], { type }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        return true;
      },
      // Import: the browser's file picker; the game gets the bytes or why there are none.
      xianluPickFile: (limit) => {
        const answer = (bytes, problem) => {
          const p = bytes ? Module._malloc(bytes.length || 1) : 0;
          if (bytes) Module.HEAPU8.set(bytes, p);
          Module.ccall('xianlu_web_picked', null, ['number', 'number', 'string'],
                       [p, bytes ? bytes.length : 0, problem]);
          if (p) Module._free(p);
        };
        // In the document while it is asked (some browsers open no picker for a detached one).
        const input = document.createElement('input');
        input.type = 'file';
        input.id = 'import-file';
        input.hidden = true;
        // The exported data set, or a bare save as older versions exported it.
        input.accept = '.json,.txt,application/json,text/plain';
        document.getElementById('import-file')?.remove();
        document.body.appendChild(input);
        input.addEventListener('cancel', () => {
          input.remove();
          answer(null, '没有选择文件。');
        });
        input.addEventListener('change', () => {
          input.remove();
          const file = input.files && input.files[0];
          if (!file) return answer(null, '没有选择文件。');
          if (file.size > limit) return answer(null, '文件太大（' + file.size + ' 字节），不是存档。');
          file.arrayBuffer()
            .then((b) => answer(new Uint8Array(b), ''))
            .catch((e) => answer(null, '读不出这个文件：' + e));
        });
        input.click();
      },
      // The setting 读屏模式 (reader.js).
      xianluTextPageInPlace: (on) => window.xianluReader && window.xianluReader.inPlace(on),
      xianluKeyboard: (shown, x, y, w, h) => {
        // One reading the text page types in its own field: the hidden one takes no focus from it.
        if (window.xianluReader && window.xianluReader.hasFocus()) return;
        if (!shown) {
          keyboard.blur();
          canvas.focus({ preventScroll: true });
          return;
        }
        const box = canvas.getBoundingClientRect();
        Object.assign(keyboard.style, {
          left: box.left + x + 'px', top: box.top + y + 'px', width: Math.max(1, w) + 'px',
          height: Math.max(1, h) + 'px',
        });
        resetKeyboard();
        keyboard.focus({ preventScroll: true });
      },
    };
    // The download, counted as it comes: the wasm is compiled once it is in, and the data package
    // handed to the game's loader (which would otherwise fetch it again).
    const failed = () => say('游戏没能载入，请检查网络后刷新页面。');
    const wasm = fetchCounted('xianlu.wasm');
    Module.instantiateWasm = (imports, done) => {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => done(r.instance, r.module))
        .catch((e) => { console.warn('wasm: ' + e); failed(); });
      return {};
    };
    Promise.all([fetchCounted('xianlu.data'), fetchCounted('xianlu.js')])
      .then(([data]) => {
        Module.getPreloadedPackage = (name) => (name.endsWith('xianlu.data') ? data : null);
        const script = document.createElement('script');
        script.src = 'xianlu.js';
        script.onerror = failed;
        document.body.appendChild(script);
      })
      .catch((e) => { console.warn('download: ' + e); failed(); });
  }

  // ---- The first visit: the game's files with the bytes so far of the whole, against the sizes
  // tools/web_site.py wrote here (as sent: gzipped where the server sends them so).
  const SIZES = @SIZES@;  // name: [bytes, gzipped bytes]
  const got = {}, sent = {};
  function showProgress() {
    let so = 0, whole = 0;
    for (const name of Object.keys(SIZES)) {
      const [raw, packed] = SIZES[name];
      const size = sent[name] === 'gzip' ? packed : raw;
      whole += size;
      so += Math.min(1, (got[name] || 0) / raw) * size;
    }
    const mb = (n) => (n / 1e6).toFixed(1);
    document.getElementById('progress').hidden = false;
    document.getElementById('progress-bar').style.width = (100 * so / whole).toFixed(1) + '%';
    document.getElementById('bytes').textContent = mb(so) + ' / ' + mb(whole) + ' MB';
    state.loaded = [so, whole];
  }
  function fetchCounted(name) {
    return fetch(name).then((r) => {
      if (!r.ok) throw new Error(name + ': ' + r.status);
      sent[name] = r.headers.get('Content-Encoding') || '';
      if (!r.body || !r.body.getReader) return r.arrayBuffer();
      const reader = r.body.getReader(), parts = [];
      let n = 0;
      const pump = () => reader.read().then(({ done, value }) => {
        if (done) {
          const all = new Uint8Array(n);
          let at = 0;
          for (const p of parts) { all.set(p, at); at += p.length; }
          return all.buffer;
        }
        parts.push(value);
        n += value.length;
        got[name] = n;
        showProgress();
        return pump();
      });
      return pump();
    });
  }

  // ---- The browser's back button is the game's Escape (a panel's 关闭, "返回首页？" on the main
  // page) while the game has a use for it; otherwise the page goes back as the browser means.
  function guardBack() {
    const guard = () => history.pushState({ xianlu: 'back' }, '');
    if (!(history.state && history.state.xianlu)) guard();
    window.addEventListener('popstate', () => {
      if (Module.ccall('xianlu_web_back', 'number', [], [])) guard();
      else history.back();
    });
  }

  // A save written by a newer build must never meet an older one (an old copy from the cache): the
  // older build writes nothing, says so, and updates first.
  const newest = localStorage.getItem('xianlu-build');
  if (newest && newest > BUILD) {
    say('存档来自更新的版本，这一版不能接着玩。\n正在更新……');
    updateNow();
    return;
  }
  try { localStorage.setItem('xianlu-build', BUILD); } catch (e) { /* private mode: nothing kept */ }

  // One tab plays: a second tab of the same site is refused as a second copy on the desktop is. A
  // tab just closed may hold the lock a moment longer: it is waited for up to 2 s.
  if (navigator.locks && typeof AbortSignal.timeout === 'function') {
    navigator.locks
      .request('xianlu-game', { signal: AbortSignal.timeout(2000) }, () => {
        start(false);
        return new Promise(() => {});  // held as long as the page lives
      })
      .catch(() => start(true));
  } else if (navigator.locks) {
    navigator.locks.request('xianlu-game', { ifAvailable: true }, (lock) => {
      start(!lock);
      return lock ? new Promise(() => {}) : undefined;
    });
  } else {
    start(false);
  }

  // ---- Offline and updates: the service worker keeps this build; a new one takes over at once and
  // the page reloads onto it after the saves are in storage.
  function updateNow() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {});
  }
  if ('serviceWorker' in navigator) {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!hadController) return;  // the first install: this page is already the newest
      flush();
      const reload = () => (state.flushing ? setTimeout(reload, 50) : location.reload());
      reload();
    });
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();

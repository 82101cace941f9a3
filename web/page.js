// The page around the browser build of Zarnic Bike, loaded before the game's script:
// - sizes the canvas to the screen at the device's pixel ratio, up to a cap (kMaxPixelRatio);
// - keeps the browser's own gestures (scrolling, pull-to-refresh, zoom, long-press menus) off it;
// - goes fullscreen on the first tap, where the browser allows it;
// - puts the game's data folder on IndexedDB and copies it there after each commit and when the
//   page is hidden; without IndexedDB the game runs from memory and says so once;
// - registers the service worker that keeps the build for offline play (web/sw.js);
// - answers the game's questions through zbPage (src/platform/web/WebPage.cpp).
'use strict';

(function () {
  // 2 keeps every phone at or under 1830x824 drawn pixels in a 915x412 screen (4.4 times the
  // pixels of ratio 1): text and edges stay sharp while the fill rate a phone's GPU (or a software
  // WebGL) spends a frame on stays within 60 frames a second. Measured in docs/web.md.
  var kMaxPixelRatio = 2;
  // The folder SDL gives the game for its data in a browser.
  var kDataFolder = '/libsdl';

  var canvas = document.getElementById('canvas');
  var params = new URLSearchParams(location.search);
  var portrait = window.matchMedia('(orientation: portrait)');

  // SDL sizes the canvas from devicePixelRatio: it sees the capped ratio.
  var ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    var deviceRatio = ratio.get.bind(window);
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(deviceRatio() || 1, kMaxPixelRatio); },
    });
  }

  // --- notices --------------------------------------------------------------------------------
  var noticeTimer = 0;
  function showNotice(text, seconds) {
    var notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    notice.style.opacity = '1';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      notice.style.opacity = '0';
      noticeTimer = setTimeout(function () { notice.hidden = true; }, 600);
    }, seconds * 1000);
  }

  // --- storage --------------------------------------------------------------------------------
  var storage = {
    isPersistent: false, isSyncing: false, isPending: false, isScheduled: false, hasSaidNotKept: false,
    commits: 0, // commits the game has reported
    saved: 0, // of those, the ones IndexedDB holds
  };

  function sayProgressNotKept(why) {
    console.warn('storage: ' + why + '; progress will not be kept');
    if (storage.hasSaidNotKept) return;
    storage.hasSaidNotKept = true;
    showNotice('This browser does not let the game save: your progress will not be kept after you leave.', 8);
  }

  function mountStorage() {
    var FS = Module.FS;
    FS.mkdir(kDataFolder);
    // Without IndexedDB at all, IDBFS would stop the whole game rather than report.
    var hasIndexedDb = false;
    try { hasIndexedDb = !!window.indexedDB; } catch (e) { hasIndexedDb = false; }
    if (!hasIndexedDb) {
      sayProgressNotKept('this browser has no IndexedDB');
      return;
    }
    try {
      FS.mount(Module.IDBFS, {}, kDataFolder);
    } catch (e) {
      sayProgressNotKept('IndexedDB cannot be mounted (' + e + ')');
      return;
    }
    Module.addRunDependency('zb-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        // Private windows and full quotas land here: the folder stays, in memory only.
        FS.unmount(kDataFolder);
        sayProgressNotKept('IndexedDB refused (' + error + ')');
      } else {
        storage.isPersistent = true;
        console.info('storage: loaded from IndexedDB');
      }
      Module.removeRunDependency('zb-storage');
    });
  }

  function syncStorage() {
    storage.isScheduled = false;
    if (!storage.isPersistent) return;
    if (storage.isSyncing) {
      storage.isPending = true;
      return;
    }
    storage.isSyncing = true;
    var covered = storage.commits;
    Module.FS.syncfs(false, function (error) {
      storage.isSyncing = false;
      if (error) {
        sayProgressNotKept('saving to IndexedDB failed (' + error + ')');
      } else {
        storage.saved = covered;
        console.info('storage: saved to IndexedDB');
      }
      if (storage.isPending) {
        storage.isPending = false;
        syncStorage();
      }
    });
  }

  // Commits of one frame (coins and the level unlocked, say) go in one copy, right after the frame.
  function scheduleSync() {
    ++storage.commits;
    if (storage.isScheduled) return;
    storage.isScheduled = true;
    setTimeout(syncStorage, 0);
  }

  // A hidden page runs no frames: the first frame back still hears that it was away.
  var wasHidden = false;
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden) return;
    wasHidden = true;
    syncStorage();
  });
  window.addEventListener('pagehide', syncStorage);

  // --- browser gestures and the first tap -----------------------------------------------------
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  // The browser's back button is the game's back key: one history entry of our own is taken back
  // by each press and put again (a browser keeps an entry only when a tap or key made it).
  var back = { presses: 0, isGuarded: false };
  function guardBack() {
    if (back.isGuarded) return;
    history.pushState({ zarnicBike: true }, '');
    back.isGuarded = true;
  }
  window.addEventListener('popstate', function () {
    if (!back.isGuarded) return;
    back.isGuarded = false;
    ++back.presses;
    guardBack();
  });

  var hasAskedFullscreen = false;
  function onUserGesture() {
    guardBack();
    if (hasAskedFullscreen || params.get('fullscreen') === '0') return;
    hasAskedFullscreen = true;
    var root = document.documentElement;
    if (!document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }
  window.addEventListener('touchend', onUserGesture, true);
  window.addEventListener('mouseup', onUserGesture, true);
  window.addEventListener('keyup', onUserGesture, true);

  // --- what the game asks ---------------------------------------------------------------------
  window.zbPage = {
    isOnline: function () { return navigator.onLine !== false; },
    isAway: function () {
      var isAway = document.hidden || portrait.matches || wasHidden;
      wasHidden = false;
      return isAway;
    },
    takeBackPresses: function () {
      var presses = back.presses;
      back.presses = 0;
      return presses;
    },
    // With noopener the browser gives no handle back: a blocked popup cannot be told from an
    // opened one, so only an exception counts as refused.
    openLink: function (url) {
      try {
        window.open(url, '_blank', 'noopener,noreferrer');
        return true;
      } catch (e) {
        console.warn('page: the link could not be opened: ' + e);
        return false;
      }
    },
    storageCommitted: scheduleSync,
    isStoragePersistent: function () { return storage.isPersistent; },
    firstFrameMs: function () { return firstFrameMs; },
    firstMenuMs: function () { return firstMenuMs; },
    // For the browser suite: whether every commit so far is in IndexedDB.
    storageState: function () {
      return { isPersistent: storage.isPersistent, commits: storage.commits, saved: storage.saved };
    },
    copyText: function (text) {
      if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(text).catch(function (e) { console.warn('clipboard: ' + e); });
        return true;
      }
      // Pages served over plain http on a local network have no asynchronous clipboard.
      var area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var isCopied = false;
      try { isCopied = document.execCommand('copy'); } catch (e) { isCopied = false; }
      document.body.removeChild(area);
      return isCopied;
    },
    share: function (title, text) {
      if (!navigator.share) return false;
      navigator.share({ title: title, text: text }).catch(function () {});
      return true;
    },
    gameEnded: function (status) {
      console.info('page: the game ended with status ' + status);
      syncStorage();
      document.getElementById('ended').hidden = false;
    },
  };
  document.getElementById('play-again').addEventListener('click', function () { location.reload(); });

  // --- the offline copy (web/sw.js) -----------------------------------------------------------
  // After the page's own files, so the worker's copy does not compete with the first load. A phone
  // app coming back to the front asks the host for a new build, as the browser does at each start;
  // a new one takes over once it is whole and runs from the next start.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    var hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!hadWorker) {
        hadWorker = true;
        console.info('page: the service worker keeps the game for offline play');
        return;
      }
      console.info('page: a new build is ready; it runs from the next start');
      showNotice('A new version of the game is ready: it starts the next time you open it.', 6);
    });
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        document.addEventListener('visibilitychange', function () {
          if (!document.hidden && navigator.onLine !== false) registration.update().catch(function () {});
        });
      }).catch(function (e) { console.warn('page: no service worker (' + e + '); the game needs the network to start'); });
    });
  }

  // --- the game's module ----------------------------------------------------------------------
  var args = [];
  if (params.has('verbose')) args.push('--verbose');
  if (params.has('fps')) args.push('--set', 'debug.fpsCounter=1');
  // A configuration document from this page's own host (a test's, a staging copy): another
  // origin's address is ignored, so a link cannot point the game at someone else's document.
  if (params.has('config')) {
    var config = new URL(params.get('config'), location.href);
    if (config.origin === location.origin) args.push('--config-url', config.href);
    else console.warn('page: ?config= must name a document on ' + location.origin + '; ignored');
  }

  // When the game drew its first frame and when the menu first came up, in milliseconds since the
  // page began to load.
  var firstFrameMs = null;
  var firstMenuMs = null;
  var progress = document.getElementById('starting-progress');
  var progressText = document.getElementById('starting-text');

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage],
    print: function (line) { console.log(line); },
    printErr: function (line) {
      if (firstMenuMs === null && line.indexOf('page: menu') >= 0) firstMenuMs = performance.now();
      if (line.indexOf('error: ') === 0) console.error(line);
      else if (line.indexOf('warning: ') === 0) console.warn(line);
      else console.log(line);
    },
    setStatus: function (text) {
      var parts = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) progress.style.width = Math.round((100 * Number(parts[1])) / Number(parts[3])) + '%';
      if (text) progressText.textContent = text.replace(/\s*\(.*\)$/, '').toLowerCase();
    },
    onRuntimeInitialized: function () {
      document.getElementById('starting').hidden = true;
    },
    // main has set the frame loop up: the first frame is the next animation frame.
    postRun: [function () {
      requestAnimationFrame(function () { firstFrameMs = performance.now(); });
    }],
    onAbort: function (what) {
      var starting = document.getElementById('starting');
      starting.hidden = false;
      document.querySelector('#starting .title').textContent = 'The game stopped';
      progressText.textContent = String(what);
    },
  };
})();

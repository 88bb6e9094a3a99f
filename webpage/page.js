// The page side of the browser build, linked in front of the app's JavaScript (--pre-js), so it shares
// the module's scope (FS, IDBFS, Module) and runs before main:
// - the query string becomes the app's command line (?scene=Gameplay&seed=3&script=journey.txt);
// - the data folder is IndexedDB-backed, loaded before main and flushed by Module.cmPersist(), which the
//   app calls after each atomic write, and which the page calls when it is hidden or left;
// - the browser's back button is the app's back key, audio starts on the first touch and pauses while
//   the page is hidden, and a long press or a double tap never reaches the browser.
var CmPage = (function () {
  'use strict';

  var kDataDir = '/data';
  var kScriptDir = '/scripts';
  // IndexedDB that never answers (some private modes) must not keep the app from starting.
  var kLoadTimeoutMs = 10000;
  // Options that take a value, and switches; anything else in the query (a campaign tag, say) is ignored,
  // because the app stops on an unknown flag.
  var kValueOptions = ['scene', 'seed', 'script', 'size', 'fixed-dt', 'frames', 'settings', 'data-dir'];
  var kSwitches = ['verbose', 'headless'];

  function Log(text) {
    if (typeof console !== 'undefined') console.log('Colour Meadow: ' + text);
  }
  function Warn(text) {
    if (typeof console !== 'undefined') console.warn('Colour Meadow: ' + text);
  }

  // Returns {args, scriptUrl}: the app's arguments for a query string, with --data-dir on the stored
  // folder unless the query names another, and the site file to fetch for ?script= (null when the
  // script is a path in the page's file system or there is none).
  function ArgumentsFromQuery(search, baseUrl) {
    var params = new URLSearchParams(search || '');
    var args = [];
    var scriptUrl = null;
    var hasDataDir = false;
    params.forEach(function (value, key) {
      if (kSwitches.indexOf(key) >= 0) {
        if (value !== '0' && value !== 'false') args.push('--' + key);
        return;
      }
      if (kValueOptions.indexOf(key) < 0) {
        Warn('ignored "' + key + '" in the address');
        return;
      }
      if (key === 'data-dir') hasDataDir = true;
      if (key === 'script' && value.charAt(0) !== '/') {
        var url = new URL(value, baseUrl);
        // Only the site's own scripts: a page of another site must not drive the app.
        if (url.origin !== new URL(baseUrl).origin) {
          Warn('ignored a script from another site: ' + value);
          return;
        }
        scriptUrl = url.href;
        var name = url.pathname.split('/').pop() || 'script.txt';
        value = kScriptDir + '/' + name;
      }
      args.push('--' + key, value);
    });
    if (!hasDataDir) args.push('--data-dir', kDataDir);
    return {args: args, scriptUrl: scriptUrl};
  }

  // Runs sync(done) one at a time: a request while one runs is queued, and every request waiting then
  // is served by the one next run, which starts after the request was made. Returns a Promise per
  // request that resolves with the error of its run (null on success).
  function SyncQueue(sync) {
    var running = false;
    var waiting = [];
    function Start() {
      var batch = waiting;
      waiting = [];
      running = true;
      sync(function (err) {
        running = false;
        batch.forEach(function (resolve) {
          resolve(err || null);
        });
        if (waiting.length) Start();
      });
    }
    return function Request() {
      return new Promise(function (resolve) {
        waiting.push(resolve);
        if (!running) Start();
      });
    };
  }

  // The runtime's own run dependencies (the module's scope), which keep main waiting; a module may bring
  // its own (as the tests' fake does).
  function RunDependency(module, what, id) {
    if (typeof module[what] === 'function') module[what](id);
    else if (what === 'addRunDependency') addRunDependency(id);
    else removeRunDependency(id);
  }

  function MakeFolders(fs, path) {
    var at = '';
    path.split('/').forEach(function (part) {
      if (!part) return;
      at += '/' + part;
      try {
        fs.mkdir(at);
      } catch (e) {
        // It is there already.
      }
    });
  }

  // Wires everything into module (the Emscripten Module) for the given browser globals. Without a page
  // (under node) nothing changes: the command line and the file system are node's.
  function Install(module, win) {
    if (!win) return;
    var parsed = ArgumentsFromQuery(win.location.search, win.location.href);
    module.arguments = (module.arguments || []).concat(parsed.args);
    module.cmState = 'loading';
    var persistent = false;  // set once the stored data was loaded; until then a flush would erase it
    var request = SyncQueue(function (done) {
      if (!persistent) return done('no lasting storage in this visit');
      FS.syncfs(false, function (err) {
        if (err) Warn('the pictures could not be stored in the browser: ' + err);
        done(err);
      });
    });

    // Flushes the data folder to the browser's storage; resolves once it is safe there.
    module.cmPersist = function () {
      return request();
    };
    module.cmReadFile = function (path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    };
    // The names in a folder of the page's file system; empty when there is no such folder.
    module.cmListDir = function (path) {
      try {
        return FS.readdir(path).filter(function (name) {
          return name !== '.' && name !== '..';
        });
      } catch (e) {
        return [];
      }
    };
    // Reads a file and removes it, so that the next call sees only what was written after this one.
    module.cmTakeFile = function (path) {
      var bytes = module.cmReadFile(path);
      if (bytes) FS.unlink(path);
      return bytes;
    };
    module.cmWriteFile = function (path, data) {
      MakeFolders(FS, path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, data);
    };
    // Bytes of the app's memory (the WebAssembly heap as it has grown).
    module.cmHeapBytes = function () {
      return typeof wasmMemory !== 'undefined' && wasmMemory ? wasmMemory.buffer.byteLength : HEAPU8.length;
    };
    // Offers a file of the data folder as a download (the browser's "save to the device").
    module.cmDownload = function (path, name) {
      var bytes = module.cmReadFile(path);
      if (!bytes) {
        Warn('nothing to download at ' + path);
        return false;
      }
      var url = win.URL.createObjectURL(new win.Blob([bytes], {type: 'image/png'}));
      var link = win.document.createElement('a');
      link.href = url;
      link.download = name || path.split('/').pop();
      win.document.body.appendChild(link);
      link.click();
      link.remove();
      win.setTimeout(function () {
        win.URL.revokeObjectURL(url);
      }, 10000);
      return true;
    };

    module.preRun = [].concat(module.preRun || []);
    module.preRun.push(function () {
      var files = (win && win.cmFiles) || module.cmFiles || {};
      Object.keys(files).forEach(function (path) {
        module.cmWriteFile(path, files[path]);
      });
      if (parsed.scriptUrl) FetchScript(parsed.scriptUrl, module.arguments[module.arguments.indexOf('--script') + 1]);
      if (parsed.args.indexOf(kDataDir) >= 0) LoadData();
    });

    function FetchScript(url, path) {
      RunDependency(module, 'addRunDependency', 'cm-script');
      fetch(url)
        .then(function (reply) {
          if (!reply.ok) throw new Error('HTTP ' + reply.status);
          return reply.text();
        })
        .then(function (text) {
          module.cmWriteFile(path, text);
        })
        .catch(function (err) {
          Warn('the script ' + url + ' could not be fetched: ' + err);
        })
        .then(function () {
          RunDependency(module, 'removeRunDependency', 'cm-script');
        });
    }

    function LoadData() {
      MakeFolders(FS, kDataDir);
      try {
        FS.mount(IDBFS, {}, kDataDir);
      } catch (e) {
        Warn('no storage in this browser; pictures last until the page is closed (' + e + ')');
        return;
      }
      RunDependency(module, 'addRunDependency', 'cm-data');
      var settled = false;
      function Settle(ok, why) {
        if (settled) return;
        settled = true;
        persistent = ok;
        module.cmDataLoaded = ok;
        if (!ok) Warn('the stored pictures could not be read (' + why + '); this visit keeps its work in memory only');
        RunDependency(module, 'removeRunDependency', 'cm-data');
      }
      var timer = win.setTimeout(function () {
        Settle(false, 'no answer from the browser storage');
      }, kLoadTimeoutMs);
      FS.syncfs(true, function (err) {
        win.clearTimeout(timer);
        Settle(!err, err);
      });
    }

    var doc = win.document;
    module.canvas = module.canvas || doc.getElementById('canvas');

    var previousRun = module.onRuntimeInitialized;
    module.onRuntimeInitialized = function () {
      module.cmState = 'running';
      var loading = doc.getElementById('loading');
      if (loading) loading.hidden = true;
      if (previousRun) previousRun();
    };
    var previousExit = module.onExit;
    module.onExit = function (code) {
      module.cmState = 'exited';
      request();
      if (previousExit) previousExit(code);
    };
    module.setStatus = function (text) {
      var status = doc.getElementById('status');
      if (status) status.textContent = text ? 'Getting the crayons ready…' : '';
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      var bar = doc.getElementById('progress');
      if (bar && match) bar.style.width = Math.round((100 * Number(match[1])) / Number(match[2])) + '%';
    };

    RequestPersistentStorage(win);
    WireBackButton(module, win);
    WireAudio(module, win);
    WirePageLife(module, win);
    GuardTheCanvas(win);
  }

  // Asks the browser not to clear the data folder when space runs low; a refusal only means the browser
  // may, so the app goes on as it is.
  function RequestPersistentStorage(win) {
    var storage = win.navigator && win.navigator.storage;
    if (!storage || !storage.persist) {
      Warn('this browser cannot keep storage for sure; saved pictures may be cleared when space runs low');
      return Promise.resolve(false);
    }
    return Promise.resolve(storage.persisted ? storage.persisted() : false)
      .then(function (already) {
        return already || storage.persist();
      })
      .then(function (granted) {
        if (granted) Log('storage kept for sure');
        else Warn('the browser may clear saved pictures when space runs low (it did not grant lasting storage)');
        return granted;
      })
      .catch(function (err) {
        Warn('asking for lasting storage failed: ' + err);
        return false;
      });
  }

  // The page keeps one extra history entry: the back button pops it, the app gets its back key, and the
  // entry is pushed again so the next back comes here too. Once the app has quit, back leaves the page.
  function WireBackButton(module, win) {
    var history = win.history;
    if (!history || !history.pushState) return;
    history.replaceState({cm: 'base'}, '');
    history.pushState({cm: 'app'}, '');
    win.addEventListener('popstate', function () {
      if (module.cmState === 'exited') {
        history.back();
        return;
      }
      history.pushState({cm: 'app'}, '');
      SendBackKey(module, win);
    });
  }

  function SendBackKey(module, win) {
    if (typeof module._cm_back === 'function') {
      module._cm_back();
      return;
    }
    // SDL reads the legacy keyCode, which a constructed event lacks.
    ['keydown', 'keyup'].forEach(function (type) {
      var event = new win.KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true, cancelable: true});
      Object.defineProperty(event, 'keyCode', {get: function () { return 27; }});
      Object.defineProperty(event, 'which', {get: function () { return 27; }});
      win.dispatchEvent(event);
    });
  }

  function AudioContextOf(module) {
    return module.SDL2 && module.SDL2.audioContext ? module.SDL2.audioContext : null;
  }

  // Browsers start audio only in answer to a gesture, and a touchstart is not one: resume on the end of
  // the first touch or click. Hidden pages are silent.
  function WireAudio(module, win) {
    var touched = false;
    function Resume() {
      touched = true;
      var ctx = AudioContextOf(module);
      if (ctx && ctx.state === 'suspended' && !win.document.hidden) ctx.resume();
    }
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
      win.addEventListener(type, Resume, {capture: true, passive: true});
    });
    win.document.addEventListener('visibilitychange', function () {
      var ctx = AudioContextOf(module);
      if (!ctx) return;
      if (win.document.hidden) ctx.suspend();
      else if (touched) ctx.resume();
    });
  }

  // A hidden page may be closed without another word: the app pauses (its autosave) and the data folder
  // is flushed at once.
  function WirePageLife(module, win) {
    function Leave() {
      if (module.cmState === 'running' && typeof module._cm_pause === 'function') module._cm_pause();
      module.cmPersist();
    }
    win.document.addEventListener('visibilitychange', function () {
      if (win.document.hidden) {
        Leave();
      } else if (module.cmState === 'running' && typeof module._cm_resume === 'function') {
        module._cm_resume();
      }
    });
    win.addEventListener('pagehide', Leave);
  }

  // The page itself never scrolls, zooms or opens a menu under a child's fingers.
  function GuardTheCanvas(win) {
    var doc = win.document;
    function Stop(event) {
      event.preventDefault();
    }
    doc.addEventListener('contextmenu', Stop);
    doc.addEventListener('dblclick', Stop);
    doc.addEventListener('gesturestart', Stop);
    doc.addEventListener('touchmove', Stop, {passive: false});
    doc.addEventListener('wheel', function (event) {
      if (event.ctrlKey) event.preventDefault();  // a trackpad pinch zooms the app, not the page
    }, {passive: false});
  }

  return {
    ArgumentsFromQuery: ArgumentsFromQuery,
    SyncQueue: SyncQueue,
    Install: Install,
    SendBackKey: SendBackKey,
    kDataDir: kDataDir,
  };
})();

CmPage.Install(Module, typeof window !== 'undefined' && typeof document !== 'undefined' ? window : null);

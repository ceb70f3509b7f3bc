// Haul Home in the browser: the glue between the game and the page, run before the game starts.
//
// Saved progress. The data folder /data is kept in IndexedDB (IDBFS): it is read in before main runs,
// and written back after every committed store write (the store asks through Module.hhRequestSync),
// when the page is hidden and when it goes. A write-back asked for while one is running runs once more
// when it ends: requests are coalesced, never dropped.
//
// A write-back takes two IndexedDB round trips, and a page that reloads or closes in between loses it.
// So each request first copies the store's files into localStorage, which is written at once; the copy
// is dropped when a write-back that began after it has finished, and a copy still there at the next
// start is newer than IndexedDB and goes back into /data before the game opens its store.
(function () {
  var JOURNAL = "haulhome-store-journal";
  var STORE_FILES = ["prefs.sqlite3", "prefs.sqlite3-wal"];
  var running = false;
  var again = false;
  var journalled = 0;  // requests copied to localStorage
  var journalledAtStart = 0;  // the copy a running write-back covers

  function toBase64(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function writeJournal() {
    var files = {};
    STORE_FILES.forEach(function (name) {
      var path = "/data/" + name;
      if (FS.analyzePath(path).exists) files[name] = toBase64(FS.readFile(path));
    });
    try {
      localStorage.setItem(JOURNAL, JSON.stringify({ files: files }));
      journalled++;
    } catch (error) {
      // Full or refused: the write-back still runs, only a reload inside it would lose it.
      console.warn("haulhome: no quick copy of the store: " + error);
    }
  }

  function restoreJournal() {
    var text = null;
    try {
      text = localStorage.getItem(JOURNAL);
    } catch (error) {
      return;
    }
    if (!text) return;
    var journal = JSON.parse(text);
    STORE_FILES.forEach(function (name) {
      var path = "/data/" + name;
      if (journal.files[name] !== undefined) FS.writeFile(path, fromBase64(journal.files[name]));
      else if (FS.analyzePath(path).exists) FS.unlink(path);
    });
    Module["hhJournalRestored"] = true;
  }

  function writeBack() {
    running = true;
    journalledAtStart = journalled;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        console.error("haulhome: cannot save progress: " + error);
      } else if (!again && journalledAtStart === journalled) {
        try {
          localStorage.removeItem(JOURNAL);
        } catch (ignored) {}
      }
      if (again) {
        again = false;
        writeBack();
      }
    });
  }

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("haulhome-saved-progress");
    FS.syncfs(true, function (error) {
      if (error) console.error("haulhome: cannot read the saved progress: " + error);
      // Without the saved progress read in, nothing is written back over it.
      Module["hhProgressRead"] = !error;
      if (error && Module["hhWarn"]) Module["hhWarn"]("Progress cannot be saved in this browser.");
      if (!error) {
        restoreJournal();
        // A copy put back goes to IndexedDB at once.
        if (Module["hhJournalRestored"]) writeBack();
      }
      removeRunDependency("haulhome-saved-progress");
    });
  });

  Module["hhRequestSync"] = function () {
    if (!Module["hhProgressRead"]) return;
    writeJournal();
    if (running) again = true;
    else writeBack();
  };
  // True when every write asked for has reached IndexedDB.
  Module["hhSynced"] = function () {
    return !running && !again;
  };
  addEventListener("pagehide", function () {
    Module["hhRequestSync"]();
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module["hhRequestSync"]();
  });
})();

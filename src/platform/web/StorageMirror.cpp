/*
 * Restores the game's files from localStorage into the in-memory file system, then keeps storage
 * in step by replacing FS.rename, FS.unlink and FS.close with wrappers. The restore runs first,
 * while FS still has its own functions, so the files it writes are not stored back. Each wrapper
 * calls the function it replaced, and all of them share the folder, the key prefix and the storage
 * object through the enclosing function.
 */
#include "platform/web/StorageMirror.h"

#include <cerrno>

#include <emscripten/emscripten.h>

namespace platform::web {
namespace {

// clang-format off
EM_JS(int, CurbsideMirrorFolder, (const char* folderText, const char* prefixText, int maxBytes,
                                  int noSpace), {
  var folder = UTF8ToString(folderText);
  var prefix = UTF8ToString(prefixText);
  var storage = null;
  try { storage = globalThis.localStorage || null; } catch (e) { storage = null; }
  FS.mkdirTree(folder);
  if (!storage) return 0;
  var inFolder = function(path) {
    // Only direct children count: with the folder /data, /data/a.log passes and /data/old/a.log
    // does not.
    return typeof path === "string" && path.indexOf(folder + "/") === 0 &&
           path.indexOf("/", folder.length + 1) < 0;
  };
  // Temporary files of a write in progress, and the folder lock: never worth keeping.
  var temporary = function(path) {
    var name = path.substring(path.lastIndexOf("/") + 1);
    return name.endsWith(".partial") || name === ".lock";
  };
  var toText = function(bytes) {
    var parts = [];
    // Each byte becomes an argument of fromCharCode, and engines limit how many one call takes, so
    // 20000 bytes go as 8192, 8192 and 3616.
    for (var i = 0; i < bytes.length; i += 8192) {
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
    }
    return parts.join("");
  };
  var fromText = function(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  };
  var restored = 0;
  for (var i = 0; i < storage.length; ++i) {
    var key = storage.key(i);
    if (key.indexOf(prefix) !== 0) continue;
    var path = key.substring(prefix.length);
    if (!inFolder(path)) continue;
    FS.writeFile(path, fromText(storage.getItem(key)));
    ++restored;
  }
  var store = function(path, bytes) {
    try {
      storage.setItem(prefix + path, toText(bytes));
      return true;
    } catch (e) {
      console.error("curbside: localStorage refused " + path + ": " + e);
      return false;
    }
  };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    if (inFolder(to) && !temporary(to)) {
      if (!store(to, FS.readFile(from))) throw new FS.ErrnoError(noSpace);
    }
    rename(from, to);
    // A rename of a file onto itself must not remove the key just stored.
    if (inFolder(from) && from !== to) storage.removeItem(prefix + from);
  };
  var unlink = FS.unlink;
  FS.unlink = function(path) {
    unlink(path);
    if (inFolder(path)) storage.removeItem(prefix + path);
  };
  var close = FS.close;
  FS.close = function(stream) {
    var path = stream.path;
    var written = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
    close(stream);
    if (!written || !inFolder(path) || temporary(path)) return;
    var node = FS.analyzePath(path);
    if (!node.exists || node.object.usedBytes > maxBytes) return;
    store(path, FS.readFile(path));
  };
  return restored;
});
// clang-format on

}  // namespace

int MirrorFolderToLocalStorage(const std::string& folder) {
  // ENOSPC is passed in so that the error thrown in JavaScript carries the errno value the C++
  // side knows.
  return CurbsideMirrorFolder(folder.c_str(), kKeyPrefix, kMaxMirroredBytes, ENOSPC);
}

}  // namespace platform::web

// The game's web requests in the browser build (linked in with --pre-js, so the C++ bridge in
// src/platform/net/NetworkSystemWeb.cpp sees it): fetch() with a real abort, the total timeout and a
// body cap enforced while the body streams in, so a hostile body never reaches the game's memory.
// The C++ side polls each request once a frame and copies the body out when it is done.
var zbNet = {
  nextId: 1,
  requests: new Map(),

  start: function (url, timeoutMs, maxBytes) {
    var id = zbNet.nextId++;
    var request = {
      isDone: false, status: 0, error: '', isOverCap: false, isTimedOut: false,
      chunks: [], size: 0, controller: new AbortController(),
    };
    zbNet.requests.set(id, request);
    var timer = setTimeout(function () {
      request.isTimedOut = true;
      request.controller.abort();
    }, timeoutMs);
    var overCap = function () {
      request.isOverCap = true;
      request.chunks = [];
      request.controller.abort();
    };
    (async function () {
      try {
        // No cookies, no cache: the same request the desktop makes.
        var response = await fetch(url, {
          signal: request.controller.signal, credentials: 'omit', cache: 'no-store', redirect: 'follow',
        });
        request.status = response.status;
        if (!response.ok) {
          request.error = 'The requested URL returned error: ' + response.status;
          request.controller.abort();
          return;
        }
        var declared = Number(response.headers.get('Content-Length'));
        if (declared > maxBytes) return overCap();
        var reader = response.body.getReader();
        for (;;) {
          var part = await reader.read();
          if (part.done) break;
          request.size += part.value.length;
          if (request.size > maxBytes) return overCap();
          request.chunks.push(part.value);
        }
      } catch (e) {
        if (request.isOverCap || request.error) return;
        request.error = request.isTimedOut
          ? 'Operation timed out after ' + timeoutMs + ' milliseconds'
          : 'the browser could not fetch it (' + (e && e.message ? e.message : e) +
            '; no network, or a server on another origin that does not allow this page by CORS)';
      } finally {
        clearTimeout(timer);
        request.isDone = true;
      }
    })();
    return id;
  },

  // 0 while running, 1 once done, -1 for an id that is not (or no longer) known.
  state: function (id) {
    var request = zbNet.requests.get(id);
    return request ? (request.isDone ? 1 : 0) : -1;
  },

  get: function (id) {
    return zbNet.requests.get(id) || { status: 0, error: 'the request was lost', size: 0, isOverCap: false, chunks: [] };
  },

  // Copies the body into the game's memory at ptr (size bytes, as state reported) and forgets it.
  takeBody: function (id, ptr) {
    var request = zbNet.requests.get(id);
    if (!request) return;
    var at = ptr;
    for (var i = 0; i < request.chunks.length; ++i) {
      HEAPU8.set(request.chunks[i], at);
      at += request.chunks[i].length;
    }
    request.chunks = [];
  },

  // Stops a request still running and forgets it.
  release: function (id) {
    var request = zbNet.requests.get(id);
    if (!request) return;
    if (!request.isDone) request.controller.abort();
    zbNet.requests.delete(id);
  },
};

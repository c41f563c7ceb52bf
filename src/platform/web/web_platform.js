// The page's side of the browser back end (web_platform.cpp calls these).
// kestrel_web_open returns 1 for WebGL, 2 for the 2D canvas, 0 for none.
// Picture through WebGL, or a 2D canvas where WebGL is missing; keys, full
// screen, the wake lock and WebAudio. The page (index.html) supplies
// Module.canvas and Module.kestrelPage, which shows notices and the status.

mergeInto(LibraryManager.library, {
  $KestrelWeb: {
    canvas: null,
    gl: null,          // WebGL state: {gl, program, texture, buffer, width, height}
    lost: false,       // the WebGL context is lost and not yet restored
    ctx2d: null,       // fallback: {ctx, image, offscreen, offctx}
    escapeDown: false,
    escapePressed: false,
    quitPending: 0,
    fullScreenRun: false,
    wakeWanted: false,
    wakeLock: null,
    audio: null,
    music: null,       // {source, token}
    musicToken: 0,
    decoded: {},       // path -> AudioBuffer, kept for the next run
    listening: false,

    page: function() { return Module['kestrelPage'] || {}; },
    notice: function(text) {
      var page = KestrelWeb.page();
      if (page.notice) page.notice(text);
    },

    listen: function() {
      if (KestrelWeb.listening) return;
      KestrelWeb.listening = true;
      window.addEventListener('keydown', function(e) {
        if (e.key === 'Escape') { KestrelWeb.escapeDown = true; KestrelWeb.escapePressed = true; }
      });
      window.addEventListener('keyup', function(e) {
        if (e.key === 'Escape') KestrelWeb.escapeDown = false;
      });
      // Leaving full screen (the browser takes Escape for that) ends the run.
      document.addEventListener('fullscreenchange', function() {
        if (!document.fullscreenElement && KestrelWeb.fullScreenRun) {
          KestrelWeb.fullScreenRun = false;
          KestrelWeb.quitPending++;
        }
      });
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'visible') KestrelWeb.requestWakeLock();
      });
      var canvas = KestrelWeb.canvas;
      canvas.addEventListener('webglcontextlost', function(e) {
        e.preventDefault();  // asks the browser to restore it
        KestrelWeb.lost = true;
        KestrelWeb.notice('The graphics context was lost; restoring it.');
      });
      canvas.addEventListener('webglcontextrestored', function() {
        KestrelWeb.lost = false;
        if (KestrelWeb.gl) KestrelWeb.setUpGl(KestrelWeb.gl.gl);
        KestrelWeb.notice('');
      });
    },

    // Program, texture and quad; again after a context loss.
    setUpGl: function(gl) {
      var vs = 'attribute vec2 p; varying vec2 uv;' +
               'void main() { uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }';
      var fs = 'precision mediump float; varying vec2 uv; uniform sampler2D picture;' +
               'void main() { gl_FragColor = texture2D(picture, uv); }';
      function shader(type, text) {
        var s = gl.createShader(type);
        gl.shaderSource(s, text);
        gl.compileShader(s);
        return s;
      }
      var program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER, vs));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER, fs));
      gl.bindAttribLocation(program, 0, 'p');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) return false;
      var buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
      gl.useProgram(program);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
      KestrelWeb.gl = {gl: gl, program: program, texture: texture, buffer: buffer, width: 0, height: 0};
      return true;
    },

    // The canvas's backing store in device pixels, so the picture is sharp on HiDPI screens.
    fitCanvas: function() {
      var canvas = KestrelWeb.canvas;
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    },

    // The largest rectangle of the picture's aspect inside the canvas, centred.
    pictureRect: function(width, height) {
      var cw = KestrelWeb.canvas.width, ch = KestrelWeb.canvas.height;
      var scale = Math.min(cw / width, ch / height);
      var w = Math.max(1, Math.floor(width * scale)), h = Math.max(1, Math.floor(height * scale));
      return {x: Math.floor((cw - w) / 2), y: Math.floor((ch - h) / 2), w: w, h: h};
    },

    // Rows of the frame as one tight Uint16Array (a copy only when rows are padded).
    rows: function(pixels, pitch, width, height) {
      var stride = pitch >> 1;
      var first = pixels >> 1;
      if (stride === width) return HEAPU16.subarray(first, first + width * height);
      var tight = new Uint16Array(width * height);
      for (var y = 0; y < height; y++) {
        tight.set(HEAPU16.subarray(first + y * stride, first + y * stride + width), y * width);
      }
      return tight;
    },

    requestWakeLock: function() {
      if (!KestrelWeb.wakeWanted || KestrelWeb.wakeLock || !navigator.wakeLock) return;
      if (document.visibilityState !== 'visible') return;
      navigator.wakeLock.request('screen').then(function(lock) {
        KestrelWeb.wakeLock = lock;
        lock.addEventListener('release', function() { KestrelWeb.wakeLock = null; });
        if (!KestrelWeb.wakeWanted) lock.release();
      }, function(e) {
        console.info('kestrel: the screen may sleep: ' + e.message);
      });
    },

    startMusic: function(buffer, token, requested) {
      if (token !== KestrelWeb.musicToken || !KestrelWeb.audio) return;
      var source = KestrelWeb.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(KestrelWeb.audio.destination);
      // Decoding took a moment: start where the music would be by now.
      var late = Math.max(0, (performance.now() - requested) / 1000);
      if (late < buffer.duration) source.start(0, late);
      KestrelWeb.music = {source: source, token: token};
    },
  },

  kestrel_web_open__deps: ['$KestrelWeb'],
  kestrel_web_open: function(title, width, height, fullScreen) {
    var K = KestrelWeb;
    K.canvas = Module['canvas'];
    if (!K.canvas) return 0;
    document.title = UTF8ToString(title);
    var page = K.page();
    console.info('kestrel: drawing ' + width + 'x' + height + ' pixels');
    if (page.picture) page.picture(width, height);
    K.listen();
    K.escapeDown = false;
    K.escapePressed = false;
    K.quitPending = 0;
    if (fullScreen && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      K.fullScreenRun = true;
      document.documentElement.requestFullscreen().catch(function(e) {
        K.fullScreenRun = false;
        K.notice('Full screen was refused (' + e.message + '); playing in the page.');
      });
    }
    K.fitCanvas();
    if (!K.gl && !K.ctx2d) {
      var options = {alpha: false, antialias: false, depth: false, preserveDrawingBuffer: true};
      var gl = K.canvas.getContext('webgl', options);
      if (!gl || !K.setUpGl(gl)) {
        var ctx = K.canvas.getContext('2d', {alpha: false});
        if (!ctx) return 0;
        var offscreen = document.createElement('canvas');
        K.ctx2d = {ctx: ctx, offscreen: offscreen, offctx: offscreen.getContext('2d'), image: null};
      }
    }
    return K.gl ? 1 : 2;
  },

  // The page's size in device pixels, before the output opens: the screen's
  // for a full-screen run (the canvas grows to it), else the canvas's.
  kestrel_web_page_size__deps: ['$KestrelWeb'],
  kestrel_web_page_size: function(fullScreen, width, height) {
    var canvas = Module['canvas'];
    var ratio = window.devicePixelRatio || 1;
    var w = fullScreen ? screen.width : (canvas ? canvas.clientWidth : 0);
    var h = fullScreen ? screen.height : (canvas ? canvas.clientHeight : 0);
    HEAP32[width >> 2] = Math.round(w * ratio);
    HEAP32[height >> 2] = Math.round(h * ratio);
  },

  kestrel_web_close__deps: ['$KestrelWeb'],
  kestrel_web_close: function() {
    var K = KestrelWeb;
    if (K.canvas) K.canvas.style.cursor = '';
    if (K.fullScreenRun && document.fullscreenElement) {
      K.fullScreenRun = false;
      document.exitFullscreen().catch(function() {});
    }
    K.fullScreenRun = false;
  },

  kestrel_web_present__deps: ['$KestrelWeb'],
  kestrel_web_present: function(pixels, pitch, width, height) {
    var K = KestrelWeb;
    if (!K.canvas) return;
    K.fitCanvas();
    var rect = K.pictureRect(width, height);
    var data = K.rows(pixels, pitch, width, height);
    if (K.gl) {
      if (K.lost) return;
      var g = K.gl, gl = g.gl;
      gl.bindTexture(gl.TEXTURE_2D, g.texture);
      if (g.width !== width || g.height !== height) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, width, height, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, data);
        g.width = width;
        g.height = height;
      } else {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, data);
      }
      gl.viewport(0, 0, K.canvas.width, K.canvas.height);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.viewport(rect.x, K.canvas.height - rect.y - rect.h, rect.w, rect.h);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      return;
    }
    var c = K.ctx2d;
    if (!c.image || c.image.width !== width || c.image.height !== height) {
      c.offscreen.width = width;
      c.offscreen.height = height;
      c.image = c.offctx.createImageData(width, height);
    }
    var out = c.image.data;
    for (var i = 0, o = 0; i < data.length; i++, o += 4) {
      var p = data[i], r = p >> 11, gr = (p >> 5) & 63, b = p & 31;
      out[o] = (r << 3) | (r >> 2);
      out[o + 1] = (gr << 2) | (gr >> 4);
      out[o + 2] = (b << 3) | (b >> 2);
      out[o + 3] = 255;
    }
    c.offctx.putImageData(c.image, 0, 0);
    c.ctx.imageSmoothingEnabled = false;
    c.ctx.fillStyle = '#000';
    c.ctx.fillRect(0, 0, K.canvas.width, K.canvas.height);
    c.ctx.drawImage(c.offscreen, rect.x, rect.y, rect.w, rect.h);
  },

  kestrel_web_take_quit__deps: ['$KestrelWeb'],
  kestrel_web_take_quit: function() {
    if (KestrelWeb.quitPending === 0) return 0;
    KestrelWeb.quitPending--;
    return 1;
  },

  kestrel_web_take_escape__deps: ['$KestrelWeb'],
  kestrel_web_take_escape: function() {
    var down = KestrelWeb.escapeDown || KestrelWeb.escapePressed;
    KestrelWeb.escapePressed = false;
    return down ? 1 : 0;
  },

  kestrel_web_notice__deps: ['$KestrelWeb'],
  kestrel_web_notice: function(text) { KestrelWeb.notice(UTF8ToString(text)); },

  kestrel_web_cursor__deps: ['$KestrelWeb'],
  kestrel_web_cursor: function(visible) {
    if (KestrelWeb.canvas) KestrelWeb.canvas.style.cursor = visible ? '' : 'none';
  },

  kestrel_web_keep_awake__deps: ['$KestrelWeb'],
  kestrel_web_keep_awake: function(awake) {
    var K = KestrelWeb;
    K.wakeWanted = !!awake;
    if (K.wakeWanted) K.requestWakeLock();
    else if (K.wakeLock) K.wakeLock.release();
  },

  kestrel_web_audio_open__deps: ['$KestrelWeb'],
  kestrel_web_audio_open: function() {
    var K = KestrelWeb;
    try {
      if (!K.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        K.audio = new Context();
      }
      K.audio.resume();  // the start click allows it
      return 1;
    } catch (e) {
      console.info('kestrel: no sound: ' + e.message);
      return 0;
    }
  },

  kestrel_web_music_play__deps: ['$KestrelWeb', '$FS'],
  kestrel_web_music_play: function(pathPtr) {
    var K = KestrelWeb;
    if (!K.audio) return 0;
    var path = UTF8ToString(pathPtr);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { return 0; }
    var token = ++K.musicToken;
    var requested = performance.now();
    var cached = K.decoded[path];
    if (cached && cached.size === bytes.length) {
      K.startMusic(cached.buffer, token, requested);
      return 1;
    }
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
    K.audio.decodeAudioData(copy).then(function(buffer) {
      K.decoded[path] = {size: bytes.length, buffer: buffer};
      K.startMusic(buffer, token, requested);
    }, function() {
      K.notice("Couldn't decode the soundtrack; the demo goes on silently.");
    });
    return 1;
  },

  kestrel_web_music_stop__deps: ['$KestrelWeb'],
  kestrel_web_music_stop: function() {
    var K = KestrelWeb;
    K.musicToken++;
    if (K.music) {
      try { K.music.source.stop(); } catch (e) {}
      K.music = null;
    }
    if (K.audio) K.audio.suspend();
  },

  kestrel_web_frame__deps: ['$KestrelWeb'],
  kestrel_web_frame: function(frame, scene) {
    var page = KestrelWeb.page();
    if (page.frame) page.frame(frame, scene);
  },

  kestrel_web_shot__deps: ['$KestrelWeb'],
  kestrel_web_shot: function(frame, pixels, pitch, width, height) {
    var page = KestrelWeb.page();
    var copy = new Uint16Array(KestrelWeb.rows(pixels, pitch, width, height));
    if (page.shot) page.shot(frame, width, height, copy);
  },

  kestrel_web_end__deps: ['$KestrelWeb'],
  kestrel_web_end: function(code) {
    var page = KestrelWeb.page();
    if (page.end) page.end(code);
  },
});

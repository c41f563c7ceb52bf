// The page's side of the browser back end (web_platform.cpp calls these).
// kestrel_web_open returns 1 for WebGL, 2 for the 2D canvas, 0 for none and
// -1 when the WebGL context was lost and has not come back.
// Picture through WebGL, or a 2D canvas where WebGL is missing; keys, full
// screen, the wake lock, WebAudio and the run's clock. The page (index.html)
// supplies Module.canvas and Module.kestrelPage, which shows notices and the
// status; this side gives it Module.kestrelControl (pause, stop, full screen,
// the music's position).
//
// The run's clock counts the page's time from the run's first frame, less
// the time the run was held: paused by the visitor or hidden. The demo's
// frames are paced on it and the music is kept on it, so the two stop and go
// on together; a picture that cannot keep up holds the clock back, and the
// music moves back with it.

mergeInto(LibraryManager.library, {
  $KestrelWeb: {
    canvas: null,
    gl: null,          // WebGL state: {gl, program, texture, buffer, width, height}
    lost: false,       // the WebGL context is lost and not yet restored
    ctx2d: null,       // fallback: {ctx, image, offscreen, offctx}
    escapeDown: false,
    escapePressed: false,
    running: false,    // between open and close
    stopped: false,    // the run saw Escape (or Stop)
    quitPending: 0,
    lostTimer: 0,
    wakeWanted: false,
    wakeLock: null,
    audio: null,
    audioWanted: false,  // the run plays sound: the context runs unless held
    music: null,       // {source, gain, token, buffer, startedAt (audio time), offset (s)}
    musicToken: 0,
    // The run's clock, in ms of performance.now(): null before the first frame.
    clockStart: null,
    clockHeldMs: 0,
    clockPausedAt: null,
    holds: {},         // why the clock stands still: 'hidden', 'paused', 'stalled'
    lastPassAt: 0,     // when the loop last read the clock
    watchdog: 0,
    // The music may stray this far from the clock. The picture trails the
    // clock by up to three frames (two owed and the one being shown), so the
    // music stays within 0.1 s of the picture.
    kMusicSlackS: 0.025,
    kStallMs: 100,           // no loop pass for this long: the page is covered or frozen
    kContextWaitMs: 3000,    // a lost context not back by then is gone
    decoded: {},       // path -> AudioBuffer, kept for the next run
    listening: false,

    page: function() { return Module['kestrelPage'] || {}; },
    notice: function(text) {
      var page = KestrelWeb.page();
      if (page.notice) page.notice(text);
    },

    listen: function() {
      var K = KestrelWeb;
      if (K.listening) return;
      K.listening = true;
      window.addEventListener('keydown', function(e) {
        if (e.key === 'Escape') {
          K.escapeDown = true;
          K.escapePressed = true;
          K.hold('paused', false);  // a paused run must run a frame to see it
        }
        if (!K.running || e.ctrlKey || e.altKey || e.metaKey || e.repeat) return;
        if (e.key === 'f' || e.key === 'F') K.toggleFullScreen();
        else if (e.key === ' ') { e.preventDefault(); K.hold('paused', !K.holds.paused); }
      });
      window.addEventListener('keyup', function(e) {
        if (e.key === 'Escape') K.escapeDown = false;
      });
      K.canvas.addEventListener('dblclick', function() { if (K.running) K.toggleFullScreen(); });
      // Hidden, the page gets no animation frames: the picture stops, so the music stops too.
      document.addEventListener('visibilitychange', function() {
        var hidden = document.visibilityState === 'hidden';
        K.hold('hidden', hidden);
        if (!hidden) K.requestWakeLock();
      });
      K.canvas.addEventListener('webglcontextlost', function(e) {
        e.preventDefault();  // asks the browser to restore it
        K.lost = true;
        K.notice('The graphics context was lost; restoring it.');
        clearTimeout(K.lostTimer);
        K.lostTimer = setTimeout(function() {
          var page = K.page();
          if (K.lost && page.contextGone) page.contextGone();
        }, K.kContextWaitMs);
      });
      K.canvas.addEventListener('webglcontextrestored', function() {
        K.lost = false;
        clearTimeout(K.lostTimer);
        if (K.gl) K.setUpGl(K.gl.gl);
        K.notice('');
      });
      Module['kestrelControl'] = {
        pause: function(on) { K.hold('paused', on); },
        paused: function() { return !!K.holds.paused; },
        stop: function() { K.hold('paused', false); K.escapePressed = true; },
        toggleFullScreen: function() { K.toggleFullScreen(); },
        musicSeconds: function() { return K.musicSeconds(); },
        runSeconds: function() { return K.clockStart === null ? null : K.runMs() / 1000; },
      };
    },

    // Full screen on and off; the run goes on either way. A page may refuse it
    // outside a click or a key press.
    toggleFullScreen: function() {
      var root = document.documentElement;
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (root.requestFullscreen) {
        root.requestFullscreen().catch(function(e) {
          KestrelWeb.notice('Full screen was refused (' + e.message + ').');
        });
      }
    },

    // The run's clock in ms; the first read starts it.
    runMs: function() {
      var K = KestrelWeb;
      var now = K.clockPausedAt !== null ? K.clockPausedAt : performance.now();
      if (K.clockStart === null) K.clockStart = now;
      return now - K.clockStart - K.clockHeldMs;
    },

    // Holds the clock (and the music) for a reason, or lets go of it; the
    // clock runs while no reason holds it.
    hold: function(reason, on) {
      var K = KestrelWeb;
      if (on) K.holds[reason] = true;
      else delete K.holds[reason];
      var held = Object.keys(K.holds).length > 0;
      var page = K.page();
      if (page.paused) page.paused(!!K.holds.paused);
      if (held === (K.clockPausedAt !== null)) return;
      if (held) {
        K.clockPausedAt = performance.now();
        if (K.audio) K.audio.suspend();
      } else {
        // Held before the first frame: the clock has not started, nothing to count.
        if (K.clockStart !== null) K.clockHeldMs += performance.now() - K.clockPausedAt;
        K.clockPausedAt = null;
        if (K.audio && K.audioWanted) K.audio.resume();
      }
    },

    resetClock: function() {
      var K = KestrelWeb;
      K.clockStart = null;
      K.clockHeldMs = 0;
      K.clockPausedAt = null;
      K.holds = {};
      if (document.visibilityState === 'hidden') K.hold('hidden', true);
      // A covered or minimised window may say it is visible and yet get no
      // animation frames: when the loop stops coming, the clock and music stop.
      clearInterval(K.watchdog);
      K.lastPassAt = performance.now();
      K.watchdog = setInterval(function() {
        if (K.clockStart !== null && !K.holds.stalled && performance.now() - K.lastPassAt > K.kStallMs) {
          K.hold('stalled', true);
        }
      }, K.kStallMs / 2);
    },

    // Where the music is, in seconds of the soundtrack; null when none plays.
    musicSeconds: function() {
      var K = KestrelWeb, m = K.music;
      if (!m || !K.audio) return null;
      return m.offset + Math.max(0, K.audio.currentTime - m.startedAt);
    },

    // The music from `at` seconds on.
    playMusicFrom: function(at) {
      var K = KestrelWeb, m = K.music, audio = K.audio, now = audio.currentTime;
      // A jump fades the old sound out and the new one in over a few ms, so it does not click.
      var kFadeS = 0.004;
      if (m.source) {
        m.gain.gain.setTargetAtTime(0, now, kFadeS);
        try { m.source.stop(now + 6 * kFadeS); } catch (e) {}
        m.source = null;
      }
      m.offset = at;
      m.startedAt = now;
      if (at >= m.buffer.duration) return;
      var source = audio.createBufferSource();
      var gain = audio.createGain();
      source.buffer = m.buffer;
      source.connect(gain);
      gain.connect(audio.destination);
      if (at > 0) {
        gain.gain.setValueAtTime(0, now);
        gain.gain.setTargetAtTime(1, now, kFadeS);
      }
      source.start(0, at);
      m.source = source;
      m.gain = gain;
    },

    // A music that strays from the clock (the audio started late, resumed
    // late, or the clock was held back) is moved to it.
    keepMusicInStep: function(runMs) {
      var K = KestrelWeb, m = K.music;
      if (!m || !K.audio || K.audio.state !== 'running' || K.clockPausedAt !== null) return;
      var at = runMs / 1000;
      if (Math.abs(K.musicSeconds() - at) > K.kMusicSlackS) K.playMusicFrom(at);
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

    // Decoding took a moment: the music starts where the clock is by now.
    startMusic: function(buffer, token) {
      var K = KestrelWeb;
      if (token !== K.musicToken || !K.audio) return;
      K.music = {source: null, gain: null, token: token, buffer: buffer, startedAt: 0, offset: 0};
      K.playMusicFrom(K.clockStart === null ? 0 : K.runMs() / 1000);
      if (K.clockPausedAt !== null) K.audio.suspend();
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
    // A context lost for good leaves nothing to draw on.
    if (K.gl && K.lost) return -1;
    K.escapeDown = false;
    K.escapePressed = false;
    K.stopped = false;
    K.running = true;
    K.quitPending = 0;
    K.resetClock();
    if (fullScreen && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen().catch(function(e) {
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
    K.running = false;
    clearInterval(K.watchdog);
    K.holds = {};
    K.clockPausedAt = null;
    var page = K.page();
    if (page.paused) page.paused(false);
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
    if (down) KestrelWeb.stopped = true;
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
      K.audioWanted = true;
      if (K.clockPausedAt === null) K.audio.resume();  // the start click allows it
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
    var cached = K.decoded[path];
    if (cached && cached.size === bytes.length) {
      K.startMusic(cached.buffer, token);
      return 1;
    }
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
    K.audio.decodeAudioData(copy).then(function(buffer) {
      K.decoded[path] = {size: bytes.length, buffer: buffer};
      K.startMusic(buffer, token);
    }, function() {
      K.notice("Couldn't decode the soundtrack; the demo goes on silently.");
    });
    return 1;
  },

  kestrel_web_music_stop__deps: ['$KestrelWeb'],
  kestrel_web_music_stop: function() {
    var K = KestrelWeb;
    K.musicToken++;
    if (K.music && K.music.source) {
      try { K.music.source.stop(); } catch (e) {}
    }
    K.music = null;
    K.audioWanted = false;
    if (K.audio) K.audio.suspend();
  },

  kestrel_web_frame__deps: ['$KestrelWeb'],
  kestrel_web_frame: function(frame, scene, costMs) {
    var page = KestrelWeb.page();
    if (page.frame) page.frame(frame, scene, costMs);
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
    if (page.end) page.end(code, KestrelWeb.stopped);
  },

  kestrel_web_run_clock_ms__deps: ['$KestrelWeb'],
  kestrel_web_run_clock_ms: function() {
    var K = KestrelWeb;
    K.lastPassAt = performance.now();
    if (K.holds.stalled) K.hold('stalled', false);
    var ms = K.runMs();
    KestrelWeb.keepMusicInStep(ms);
    return ms;
  },

  kestrel_web_hold_run_clock_back__deps: ['$KestrelWeb'],
  kestrel_web_hold_run_clock_back: function(ms) {
    KestrelWeb.clockHeldMs += ms;
    KestrelWeb.keepMusicInStep(KestrelWeb.runMs());
  },
});

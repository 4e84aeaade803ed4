// The page's half of the Web Audio device (WebAudioDevice.cpp): voices of
// buffer sources through a gain and a stereo panner, sounds decoded by the
// browser. Voice `voices` (one past the last effect voice) is the music's.
Module.velmoOpenAudio = function(voices) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const ctx = new Context();
    const a = Module.velmoAudio = {ctx: ctx, buffers: {}, next: 1, voices: []};
    for (let i = 0; i <= voices; i++) {
        const gain = ctx.createGain();
        const pan = ctx.createStereoPanner();
        gain.connect(pan);
        pan.connect(ctx.destination);
        a.voices.push({gain: gain, pan: pan, source: null, sound: 0, loop: false, state: 'idle'});
    }
    a.load = function(bytes) {
        const id = a.next++;
        a.buffers[id] = null;
        ctx.decodeAudioData(bytes).then(
            function(buffer) {
                if (!(id in a.buffers)) return;
                a.buffers[id] = buffer;
                a.voices.forEach(function(v, i) {
                    if (v.sound == id && v.state == 'waiting') a.start(i);
                });
            },
            function() { console.log('audio: cannot decode sound ' + id); });
        return id;
    };
    a.free = function(id) {
        a.voices.forEach(function(v, i) {
            if (v.sound == id) a.halt(i);
        });
        delete a.buffers[id];
    };
    a.start = function(i) {
        const v = a.voices[i];
        const buffer = a.buffers[v.sound];
        if (!buffer) {
            v.state = 'waiting';
            return;
        }
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = v.loop;
        source.connect(v.gain);
        source.onended = function() {
            if (v.source === source && v.state == 'playing') {
                v.source = null;
                v.state = 'idle';
            }
        };
        v.source = source;
        v.state = 'playing';
        source.start(0, v.offset || 0);
        v.startedAt = ctx.currentTime - (v.offset || 0);
        v.offset = 0;
    };
    a.play = function(i, id, loop) {
        a.halt(i);
        const v = a.voices[i];
        v.sound = id;
        v.loop = loop;
        a.start(i);
    };
    a.halt = function(i) {
        const v = a.voices[i];
        if (v.source) {
            v.source.onended = null;
            v.source.stop();
        }
        v.source = null;
        v.state = 'idle';
        v.offset = 0;
    };
    a.pause = function(i) {
        const v = a.voices[i];
        if (v.state != 'playing') return;
        const length = v.source.buffer.duration;
        const played = ctx.currentTime - v.startedAt;
        v.offset = v.loop ? played % length : Math.min(played, length);
        v.source.onended = null;
        v.source.stop();
        v.source = null;
        v.state = 'paused';
    };
    a.resume = function(i) {
        if (a.voices[i].state == 'paused') a.start(i);
    };
    // Browsers let the context sound only from inside a user gesture.
    const wake = function() {
        if (ctx.state != 'running') ctx.resume();
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) { window.addEventListener(type, wake, true); });
    // The device's format: 16-bit stereo interleaved at the context's rate.
    a.sampleCount = function(id) {
        const buffer = a.buffers[id];
        return buffer ? buffer.length * 2 : 0;
    };
    a.copySamples = function(id, at) {
        const buffer = a.buffers[id];
        const left = buffer.getChannelData(0);
        const right = buffer.getChannelData(buffer.numberOfChannels > 1 ? 1 : 0);
        const out = HEAP16.subarray(at >> 1, (at >> 1) + buffer.length * 2);
        for (let i = 0; i < buffer.length; i++) {
            out[2 * i] = Math.max(-1, Math.min(1, left[i])) * 32767;
            out[2 * i + 1] = Math.max(-1, Math.min(1, right[i])) * 32767;
        }
    };
    a.fromSamples = function(at, count) {
        const frames = count >> 1;
        const buffer = ctx.createBuffer(2, frames, ctx.sampleRate);
        const samples = HEAP16.subarray(at >> 1, (at >> 1) + frames * 2);
        const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
        for (let i = 0; i < frames; i++) {
            left[i] = samples[2 * i] / 32768;
            right[i] = samples[2 * i + 1] / 32768;
        }
        const id = a.next++;
        a.buffers[id] = buffer;
        return id;
    };
    a.freeVoice = function(count) {
        for (let i = 0; i < count; i++) {
            if (a.voices[i].state == 'idle') return i;
        }
        return -1;
    };
    // step: 0 halt, 1 pause, 2 resume, 3 volume, 4 pan (WebAudioDevice::VoiceStep).
    a.forVoices = function(first, last, step, value) {
        for (let i = first; i <= last; i++) {
            if (step == 0)
                a.halt(i);
            else if (step == 1)
                a.pause(i);
            else if (step == 2)
                a.resume(i);
            else if (step == 3)
                a.voices[i].gain.gain.value = value;
            else
                a.voices[i].pan.pan.value = value;
        }
    };
    a.close = function() {
        a.voices.forEach(function(v, i) { a.halt(i); });
        ['touchend', 'mousedown', 'keydown'].forEach(function(type) { window.removeEventListener(type, wake, true); });
        ctx.close();
        Module.velmoAudio = null;
    };
    return ctx.sampleRate;
};

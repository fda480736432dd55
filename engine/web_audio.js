// The audio device in the browser (engine/audio.cpp), linked by cmake/web.cmake with --js-library.
// Browsers start an audio context suspended until the page is touched. SDL's Web Audio backend calls
// Emscripten's autoResumeAudioContext, which is linked only when something depends on it (as this
// does), and listens once and to touchstart, which a phone's browser does not count as a touch that
// may start sound: so every press or key resumes the context while it is suspended.
mergeInto(LibraryManager.library, {
  xianlu_resume_audio_on_touch__deps: ['$autoResumeAudioContext'],
  xianlu_resume_audio_on_touch: function () {
    var resume = function () {
      var s = Module['SDL2'];
      if (s && s.audioContext && s.audioContext.state === 'suspended') s.audioContext.resume();
    };
    ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (t) {
      document.addEventListener(t, resume, true);
    });
  },
});

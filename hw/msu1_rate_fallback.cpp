// Output rate for the MSU-1 mixer in programs linked without the audio output
// renderer: the renderer's own definition replaces this one when it is linked.
__attribute__((weak)) double RtlAudioOutputRate() {
  return 32040.0;
}

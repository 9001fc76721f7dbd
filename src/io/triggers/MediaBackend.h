#pragma once
// Chooses the media backend Qt Multimedia decodes with, before anything of it is used: the
// ffmpeg backend reads the video files itself, where the GStreamer one needs the system's
// plugin packages, often missing. An operator's own QT_MEDIA_BACKEND is left alone, and so
// is a program whose Qt carries no ffmpeg backend.

namespace brillor {

void chooseMediaBackend();
// Whether this program's Qt carries the ffmpeg media backend.
bool hasFfmpegMediaBackend();
// Whether the system offers a sound output. A player is given its audio output only then:
// the ffmpeg backend of Qt 6.4 crashes writing sound to a device that is not there.
bool hasSoundOutput();

} // namespace brillor

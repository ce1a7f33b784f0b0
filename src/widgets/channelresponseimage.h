// Image export of a channel's response plot, drawn by the same routine as the editor's plot.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "channelresponse.h"

namespace fx4 {

// The channel's total response and markers on the equaliser pages' plot set-up.
// Needs a QGuiApplication (fonts); under no display run with QT_QPA_PLATFORM=offscreen.
// A title, when given, is drawn above the plot and stored as the image's "Title" text.
QImage RenderChannelResponse(const ChannelEq &eq, QSize size = QSize(500, 250), const QString &title = {});
// The same, written as PNG; false when the file cannot be written.
bool RenderChannelResponsePng(const ChannelEq &eq, const QString &path, QSize size = QSize(500, 250),
                              const QString &title = {});

}  // namespace fx4

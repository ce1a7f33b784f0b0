// Renders a channel's response set off-screen into an image or PNG file.
#include "channelresponseimage.h"

#include "lmyfftdraw.h"

namespace fx4 {

QImage RenderChannelResponse(const ChannelEq &eq, QSize size)
{
    FFTPlotRenderer renderer;
    renderer.SetSize(size);
    SetupResponsePlot(renderer);
    ResponseSet set(&renderer);
    RefreshChannel(set, eq);
    return renderer.ComposedImage();
}

bool RenderChannelResponsePng(const ChannelEq &eq, const QString &path, QSize size)
{
    return RenderChannelResponse(eq, size).save(path, "PNG");
}

}  // namespace fx4

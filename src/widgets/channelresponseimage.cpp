// Renders a channel's response set off-screen into an image or PNG file.
#include "channelresponseimage.h"

#include "lmyfftdraw.h"

namespace fx4 {

QImage RenderChannelResponse(const ChannelEq &eq, QSize size, const QString &title)
{
    FFTPlotRenderer renderer;
    renderer.SetSize(size);
    SetupResponsePlot(renderer);
    if (!title.isEmpty()) {
        renderer.showPlotTitle = true;
        renderer.plotTitle = title;
        // Setting showPlotTitle alone redraws nothing. Invalidate reruns Layout, so the top margin
        // grows by the title font's height, and then redraws the image.
        renderer.Invalidate();
    }
    ResponseSet set(&renderer);
    RefreshChannel(set, eq);
    // ComposedImage draws the markers over the stored image. The "Title" text set below is kept
    // with the image, and a PNG save writes it into the file.
    QImage image = renderer.ComposedImage();
    if (!title.isEmpty())
        image.setText(QStringLiteral("Title"), title);
    return image;
}

bool RenderChannelResponsePng(const ChannelEq &eq, const QString &path, QSize size, const QString &title)
{
    return RenderChannelResponse(eq, size, title).save(path, "PNG");
}

}  // namespace fx4

#pragma once
// GDI+ drawing on a printer page: the graphics is scaled from the view's resolution to the page's, by
// the zoom values the map view publishes while it prints.
namespace tw {
class DeviceContext;
class Graphics;
}

// Does nothing unless the device context is printing.
void ApplyPrintPageScale(tw::DeviceContext& dc, tw::Graphics& graphics);

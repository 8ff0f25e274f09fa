#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
class QWidget;

class MapViewServices {
public:
    virtual ~MapViewServices() = default;
    // The view's window while it exists, else null.
    virtual QWidget* LiveWindow() const = 0;
};

// A core file that uses a widget: built with the core's own settings it must not compile.
#include <QWidget>

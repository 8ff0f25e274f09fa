#include "app/AppState.h"

AppState& Shell()
{
    static AppState state;
    return state;
}

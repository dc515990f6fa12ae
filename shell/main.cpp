// tamberin: the atlas window.

#include <wx/app.h>

#include "shell/MyApp.h"

wxIMPLEMENT_APP(MyApp);

/*
 * Lists the palette icons; their order is the palette's, as the header names them.
 */
#include "app/ToolIcons.h"

#include "app/icons/map_move.xpm"
#include "app/icons/pin.xpm"
#include "app/icons/select.xpm"
#include "app/icons/txt_add.xpm"
#include "app/icons/zoom.xpm"

char const** const toolsIcons[5] = {select_xpm, map_move_xpm, zoom_xpm, pin_xpm, txt_add_xpm};

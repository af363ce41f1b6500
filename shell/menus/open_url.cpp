/*
 * Hands the component's address to the engine when the link is clicked.
 */
#include "shell/menus/open_url.h"

#include "engine/backend/open_url.h"

void OpenURL::OpenURLOnClick() {
  eng::OpenURL(websiteAddress);
}

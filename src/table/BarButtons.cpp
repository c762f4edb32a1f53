#include "table/BarButtons.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "table/ResourceIds.h"

void EnableHandButtons(Client& c) {
    MainForm& f = *c.mainForm;
    // Normal pictures: send, chat, and continue for the start button.
    constexpr int kPictures[] = {0, 2, kContinuePictureEntry};
    for (int k = 0; k <= BarButton::Start; ++k) {
        f.AnNiu[k]->setEnabled(true);
        SetPictureFromResource(c, *f.AnNiu[k], c.resourceIds.BarButtonIds[kPictures[k]]);
    }
}

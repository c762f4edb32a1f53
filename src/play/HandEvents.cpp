/*
 * Wires the main form's tile images, claim buttons, choice pictures and table surface to the own
 * seat's play procedures. Each handler passes its control's index and runs inside RunGuarded under
 * a name that labels it. The handlers hold a pointer to the Client, which must outlive the
 * controls.
 */
#include "play/HandEvents.h"
#include "play/ClaimButtons.h"
#include "play/MouseDiscard.h"
#include "shared/Client.h"
#include "table/GuardedEvent.h"
#include "table/MainForm.h"

namespace {
// The index is captured by value, so each control reports its own position in the vector.
template <typename Procedure>
void ConnectClicks(std::vector<ImageControl*>& controls, const char* name, Procedure procedure) {
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
        controls[i]->OnClick = [name, procedure, i] { RunGuarded(name, [&] { procedure(i); }); };
}
}  // namespace

void ConnectHandPlayEvents(Client& c) {
    MainForm& f = *c.mainForm;
    Client* client = &c;
    for (int i = 0; i < static_cast<int>(f.MJ_Image.size()); ++i) {
        ImageControl& image = *f.MJ_Image[i];
        // Hover events are accepted so that the move handler runs while no button is held.
        image.setAcceptHoverEvents(true);
        image.OnMouseMove = [client, i] {
            RunGuarded("MJ_Image_MouseMove", [&] { MainForm_MJ_Image_MouseMove(*client, i); });
        };
        image.OnMouseDown = [client, i](Qt::MouseButton button, QPointF position) {
            RunGuarded("MJ_Image_MouseDown", [&] {
                // The shift argument is always passed as 0.
                MainForm_MJ_Image_MouseDown(*client, i, ButtonNumber(button), 0, position.x(), position.y());
            });
        };
    }
    ConnectClicks(f.Operation, "Operation_Click", [client](int i) { MainForm_Operation_Click(*client, i); });
    ConnectClicks(f.Chi, "Chi_Click", [client](int i) { MainForm_Chi_Click(*client, i); });
    ConnectClicks(f.Gang, "Gang_Click", [client](int i) { MainForm_Gang_Click(*client, i); });
    // Releases on Pic1, the bare table, go to the pass check; shift is 0 here too.
    f.Pic1->OnMouseUp = [client](Qt::MouseButton button, QPointF position) {
        RunGuarded("Pic1_MouseUp",
                   [&] { MainForm_Pic1_MouseUp(*client, ButtonNumber(button), 0, position.x(), position.y()); });
    };
}

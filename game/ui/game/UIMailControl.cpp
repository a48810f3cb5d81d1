/*
 * Switches the badge by reading the saved mail state at start and on request, so a caller that
 * changes that state must store it before calling RefreshMail.
 */
#include "game/ui/game/UIMailControl.h"

#include "engine/scene/TypeRegistration.h"
#include "game/ui/game/MailDays.h"

ENGINE_REGISTER(UIMailControl)

void UIMailControl::Reflect(engine::TypeBuilder<UIMailControl>& t) {
    t.Field("MailPoint", &UIMailControl::MailPoint);
    t.Method("RefreshMail", &UIMailControl::RefreshMail);
}

void UIMailControl::Start() {
    RefreshMail();
}

void UIMailControl::RefreshMail() {
    MailPoint->SetActive(false);
    if (MailDays::Read().MailWaiting()) MailPoint->SetActive(true);
}

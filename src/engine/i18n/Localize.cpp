#include "engine/i18n/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine
{

void Localize::SetTerm(std::string term)
{
    Term = std::move(term);
    OnLocalize();
}

void Localize::SetParameterValue(const std::string& name, const std::string& value, bool localize)
{
    params_[name] = value;
    if (localize)
        OnLocalize();
}

void Localize::OnLocalize()
{
    auto* text = GetComponent<Text>();
    if (!text || Term.empty())
        return;
    // Through a kept buffer into the text's own storage: a score written
    // each landing allocates nothing.
    if (AllowLocalizedParameters)
        Localization::GetInto(filled_, Term, params_);
    else
        Localization::GetInto(filled_, Term, {});
    text->SetText(filled_.c_str());
}

}  // namespace engine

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
    if (AllowLocalizedParameters)
        text->SetText(Localization::Get(Term, params_));
    else
        text->SetText(Localization::Get(Term));
}

}  // namespace engine

#pragma once
// Pictures of the toolbar buttons and menu items.

#include <QIcon>

class QStyle;

namespace cross {

enum class ToolIcon { NewGame, Open, Save, Print, Properties, Undo, Redo, Close, Send, Receive, Rules, About, Editor };

QIcon MakeToolIcon(ToolIcon which, const QStyle* style);

} // namespace cross

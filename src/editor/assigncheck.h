#pragma once
// The check of an assign as the runner would read it, for the Keys editor: what in it the runner
// would pass over without a word. Pure functions of the text and the store.

#include "store/model.h"

#include <QString>
#include <QStringList>

namespace editor {

/// What the runner would silently pass over in `assign`, one readable line per finding, in the order
/// of the text: command tokens that match no keyword, text the key-string step would refuse (an
/// unknown key name, a lone brace), a command without its closing brace, {/RICH.BEGIN} without
/// {/RICH.END}, and a /ME.BUTTON that names no button of `store`. A finding quotes the assign as it
/// is written ({KEY.TAB}, not the {TAB} the runner reads). Empty when nothing was found.
QStringList checkAssign(const QString& assign, const store::ProfileStore& store);

/// The findings as the assign box's tool tip shows them; empty when there are none.
QString assignCheckText(const QStringList& findings);

} // namespace editor

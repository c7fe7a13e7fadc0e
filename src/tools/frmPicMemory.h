#pragma once
// frmPicMemory, "Image Memory [F9]": ten picture slots beside a live preview of the clipboard's
// picture. A slot takes the clipboard's picture (Paste, into an empty slot only), gives its picture
// back to the clipboard (Copy), is emptied (Clear); Save writes the ten slots to picmem/IMG01.BMP ..
// IMG10.BMP in the program folder (an empty slot as an empty file), and every opening loads them from
// there. A click on a picture enlarges it in the viewer. Not modal.

#include "toolmemory.h"

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace tools {

class frmPicMemory : public QWidget {
    Q_OBJECT
public:
    frmPicMemory(const dialogs::WindowContext& context, ToolMemory& memory);
    ~frmPicMemory() override;

    static constexpr int kSlots = 10;

    std::array<QPushButton*, kSlots> cmdToClip{};   // "Copy"
    std::array<QPushButton*, kSlots> cmdFromClip{}; // "Paste"
    std::array<QPushButton*, kSlots> cmdClear{};    // "Clear"
    std::array<QLabel*, kSlots> Image1{};           // the slot's picture stretched to the area
    std::array<QLabel*, kSlots> Picture1{};         // the slot's picture unscaled from its top-left corner
    QLabel* imgClip = nullptr;                      // the clipboard's picture stretched
    QLabel* picClip = nullptr;                      // the clipboard's picture unscaled
    QPushButton* cmdClearClip = nullptr;
    QCheckBox* chckOnTop = nullptr;
    QCheckBox* chckStretch = nullptr;
    std::array<QPushButton*, 1> cmdMain{}; // "&Save"
    QPushButton* cmdUnDo = nullptr;        // "&Load"
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr; // "&Cancel"
    QPushButton* cmdDummy = nullptr;
    QTimer timGetClip;
    QMenu* mnuSlct = nullptr; // "Cut", "Copy", "Paste", "Clear" for a slot
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuClear = nullptr;
    QMenu* mnuSelectClip = nullptr; // "Clear" for the clipboard
    QAction* mnuClearClip = nullptr;

    /// Shows a pop-up menu at the pointer and returns when it has closed (default: QMenu::exec).
    using PopupRunner = std::function<void(QMenu& menu)>;
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }

    /// The file of slot `i`: picmem/IMG01.BMP .. IMG10.BMP in the program folder.
    static QString slotFile(int i);

    /// The picture in slot `i`; null when the slot is empty.
    const QImage& slotPicture(int i) const { return m_slots.at(static_cast<std::size_t>(i)); }
    /// The picture the preview shows; null when none.
    const QImage& preview() const { return m_preview; }

    // Events, as the controls run them.
    void cmdToClip_Click(int i);
    void cmdFromClip_Click(int i);
    void cmdClear_Click(int i);
    void cmdClearAll_Click();
    void cmdUnDo_Click();
    /// Saves the ten slots; false when a file could not be written (the failure has been reported).
    bool save();
    void cmdOK_Click();
    void chckOnTop_Click();
    void chckStretch_Click();
    /// A mouse button pressed on the picture of slot `i` (-1: the clipboard preview).
    void pictureMouseDown(int i, Qt::MouseButton button);
    void timGetClip_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSlot(int i, const QImage& picture);
    void showPreview(const QImage& picture);
    void loadFiles();
    void changed();
    void enlarge(const QImage& picture);
    void rememberPlace();
    void clearClipboard();

    dialogs::WindowContext m_context;
    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Clipboard& m_clipboard;
    desktop::Pictures& m_pictures;
    desktop::MessageBoxes& m_messageBoxes;
    desktop::Stacking& m_stacking;
    ToolMemory& m_memory;
    desktop::Form m_form;
    std::array<QImage, kSlots> m_slots;
    QImage m_preview;
    bool m_previewKnown = false;
    std::uint64_t m_previewSerial = 0;
    int m_menuSlot = 0;
    bool m_shown = false;
    PopupRunner m_popupRunner;
};

} // namespace tools

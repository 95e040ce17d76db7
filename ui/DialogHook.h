#pragma once
// The one way tests stand in for a dialog: while a hook is set, the dialog's
// wrapper calls it instead of showing anything. `Tag` keeps the hooks of two
// dialogs with the same signature apart.

#include <functional>
#include <utility>

namespace quvelin::ui {

template <class Tag, class Signature>
class DialogHook {
public:
    using Function = std::function<Signature>;

    // An empty function restores the real dialog.
    static void Set(Function hook) { Slot() = std::move(hook); }
    static bool Active() { return static_cast<bool>(Slot()); }

    template <class... Args>
    static decltype(auto) Call(Args&&... args)
    {
        return Slot()(std::forward<Args>(args)...);
    }

private:
    static Function& Slot()
    {
        static Function hook;
        return hook;
    }
};

} // namespace quvelin::ui

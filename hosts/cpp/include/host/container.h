// container.h - a container window that hosts one control in place, the
// message pump that serves it, window pictures and input injection.
//
// The container answers the control as a form of a visual designer or a
// page would: a client site, an in-place site (with itself as the frame),
// a control site and an ambient-property dispatch. Ambients: UserMode
// (-709) TRUE, LocaleID (-705) 0x0409, Font (-703) 8-point Arial,
// BackColor (-701) and ForeColor (-704) the window system colours,
// DisplayName (-702) "Control", MessageReflect (-706), UIDead (-710),
// ShowGrabHandles (-711) and ShowHatching (-712) FALSE; set_ambient
// changes one (or adds one) and tells the control. The client site's
// container is the Container itself, a web page when set_web_page says so.
//
// Activation follows the usual order: the client site first when the
// control asks for it (OLEMISC_SETCLIENTSITEFIRST), then the caller's
// initialisation (InitNew by default, or a load), the site, the extent
// (HIMETRIC at 96 dpi) and DoVerb(OLEIVERB_INPLACEACTIVATE). close()
// (and the destructor) deactivates, closes and lets go of the control;
// the container window goes with the Container.
//
// The pump (pump_messages) takes every waiting message; a key message
// for a window inside a container goes to that container's active object
// first (IOleInPlaceActiveObject::TranslateAccelerator), and only when
// it answers S_FALSE is it translated and dispatched. Everything runs on
// the thread that made the container.
#pragma once

#include "host/dispatch.h"
#include "platform/ole.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace host {

// Pixels to HIMETRIC (0.01 mm) and back, at 96 pixels per inch.
LONG pixels_to_himetric(int pixels);
int  himetric_to_pixels(LONG himetric);

// Takes and handles every waiting message (see above); answers how many.
int  pump_messages();
// The window's surface as a PNG file; false when the window or the file
// fails.
bool save_window_png(HWND wnd, const std::string& path);

class Container {
public:
    using Init = std::function<void(IUnknown* control)>;

    // A visible container window of `width` x `height` pixels.
    Container(int width = 320, int height = 240);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Makes the control (ProgID or "{clsid}") and activates it; `init`
    // initialises it (default: init_new). Throws ComError; the container
    // is then empty again.
    Dispatch create(std::string_view progid_or_clsid, const Init& init = {});
    // The same for an object that exists already (not yet initialised).
    Dispatch attach(IUnknown* control, const Init& init = {});
    void     close();

    HWND window() const;           // the container's window
    HWND control_window() const;   // the control's in-place window, NULL when none
    IUnknown* control() const;     // borrowed; NULL when empty
    Dispatch dispatch() const;
    IOleInPlaceActiveObject* active_object() const;   // borrowed; may be NULL

    // Sets an ambient property (VT_EMPTY removes it) and calls the
    // control's IOleControl::OnAmbientPropertyChange.
    void set_ambient(DISPID id, const Variant& value);
    Variant ambient(DISPID id) const;   // VT_EMPTY when the container has none
    // Whether the container answers as a web page (its IOleContainer, the
    // client site's GetContainer, then also answers IHTMLDocument). Set it
    // before the control asks: controls ask once.
    void set_web_page(bool page);
    // Resizes the container and the control in it (SetExtent and
    // SetObjectRects).
    void resize(int width, int height);

    // Pumps, then saves the control's window (the container's when it has
    // none) as PNG.
    bool save_png(const std::string& path);

    // Input for the control's window, pumped at once. Coordinates are the
    // control window's client coordinates.
    void mouse(UINT msg, int x, int y, WPARAM keys = 0);
    void click(int x, int y, WPARAM keys = 0);   // left down and up
    void double_click(int x, int y);
    void drag(int x0, int y0, int x1, int y1, int steps = 4);
    void key(UINT vk);                           // down and up, to the control's window
    void type(std::string_view text);            // WM_CHAR per character

    // What the sites were told, for tests: counts of each notice by name
    // ("OnInPlaceActivate", "OnUIActivate", "OnControlInfoChanged",
    // "OnFocus", "TranslateAccelerator", "ShowObject", ...).
    int notices(std::string_view name) const;
    // Keys the pump handed to the active object's TranslateAccelerator.
    int accelerator_keys() const;

    // Used by the pump.
    bool translate_accelerator(MSG* msg);
    static Container* of_window(HWND wnd);

private:
    struct Site;
    Site* site_ = nullptr;   // one reference held; the COM side of the container
    HWND  wnd_ = nullptr;
};

}  // namespace host

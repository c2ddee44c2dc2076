/*
 * Turns a display result code into a readable description by a linear search of a constant table
 * of code and text pairs. A code missing from the table gets one fixed fallback message. Each
 * returned pointer refers to a string literal, so callers must not free it, and it stays valid for
 * the whole run.
 */
#include "engine/media/display_result.h"

#include <algorithm>
#include <array>

namespace sw::media {

namespace {

// One table entry pairs a result code with its description. The table is constexpr and holds only
// literals, so it needs no construction at start-up.
struct ResultText {
  // Compared for plain equality with the code passed to DisplayResultText; no ranges or masks are
  // applied.
  uint32_t code;
  // Points to a string literal with static storage, which is what DisplayResultText hands back
  // unchanged.
  const char* text;
};

// The standard descriptions of the display result codes, one per code.
constexpr std::array<ResultText, 108> kResultTexts = {{
    // DD_OK
    {0x00000000, "The request completed successfully."},
    // DDERR_ALREADYINITIALIZED
    {0x88760005, "This object is already initialized."},
    // DDERR_CANNOTATTACHSURFACE
    {0x8876000A, "This surface can not be attached to the requested surface."},
    // DDERR_CANNOTDETACHSURFACE
    {0x88760014, "This surface can not be detached from the requested surface."},
    // DDERR_CURRENTLYNOTAVAIL
    {0x88760028, "Support is currently not available."},
    // DDERR_EXCEPTION
    {0x88760037, "An exception was encountered while performing the requested operation."},
    // DDERR_GENERIC
    {0x80004005, "Generic failure."},
    // DDERR_HEIGHTALIGN
    {0x8876005A, "Height of rectangle provided is not a multiple of reqd alignment."},
    // DDERR_INCOMPATIBLEPRIMARY
    {0x8876005F, "Unable to match primary surface creation request with existing primary surface."},
    // DDERR_INVALIDCAPS
    {0x88760064, "One or more of the caps bits passed to the callback are incorrect."},
    // DDERR_INVALIDCLIPLIST
    {0x8876006E, "DirectDraw does not support the provided cliplist."},
    // DDERR_INVALIDMODE
    {0x88760078, "DirectDraw does not support the requested mode."},
    // DDERR_INVALIDOBJECT
    {0x88760082, "DirectDraw received a pointer that was an invalid DIRECTDRAW object."},
    // DDERR_INVALIDPARAMS
    {0x80070057, "One or more of the parameters passed to the function are incorrect."},
    // DDERR_INVALIDPIXELFORMAT
    {0x88760091, "The pixel format was invalid as specified."},
    // DDERR_INVALIDRECT
    {0x88760096, "Rectangle provided was invalid."},
    // DDERR_LOCKEDSURFACES
    {0x887600A0, "Operation could not be carried out because one or more surfaces are locked."},
    // DDERR_NO3D
    {0x887600AA, "There is no 3D present."},
    // DDERR_NOALPHAHW
    {0x887600B4,
     "Operation could not be carried out because there is no alpha accleration hardware present or "
     "available."},
    // DDERR_NOCLIPLIST
    {0x887600CD, "No cliplist available."},
    // DDERR_NOCOLORCONVHW
    {0x887600D2,
     "Operation could not be carried out because there is no color conversion hardware present or "
     "available."},
    // DDERR_NOCOOPERATIVELEVELSET
    {0x887600D4,
     "Create function called without DirectDraw object method SetCooperativeLevel being called."},
    // DDERR_NOCOLORKEY
    {0x887600D7, "Surface doesn't currently have a color key"},
    // DDERR_NOCOLORKEYHW
    {0x887600DC,
     "Operation could not be carried out because there is no hardware support of the destination "
     "color key."},
    // DDERR_NODIRECTDRAWSUPPORT
    {0x887600DE, "No DirectDraw support possible with current display driver."},
    // DDERR_NOEXCLUSIVEMODE
    {0x887600E1,
     "Operation requires the application to have exclusive mode but the application does not have "
     "exclusive mode."},
    // DDERR_NOFLIPHW
    {0x887600E6, "Flipping visible surfaces is not supported."},
    // DDERR_NOGDI
    {0x887600F0, "There is no GDI present."},
    // DDERR_NOMIRRORHW
    {0x887600FA,
     "Operation could not be carried out because there is no hardware present or available."},
    // DDERR_NOTFOUND
    {0x887600FF, "Requested item was not found."},
    // DDERR_NOOVERLAYHW
    {0x88760104,
     "Operation could not be carried out because there is no overlay hardware present or "
     "available."},
    // DDERR_OVERLAPPINGRECTS
    {0x8876010E,
     "Operation could not be carried out because the source and destination rectangles are on the "
     "same surface and overlap each other."},
    // DDERR_NORASTEROPHW
    {0x88760118,
     "Operation could not be carried out because there is no appropriate raster op hardware "
     "present or available."},
    // DDERR_NOROTATIONHW
    {0x88760122,
     "Operation could not be carried out because there is no rotation hardware present or "
     "available."},
    // DDERR_NOSTRETCHHW
    {0x88760136,
     "Operation could not be carried out because there is no hardware support for stretching."},
    // DDERR_NOT4BITCOLOR
    {0x8876013C,
     "DirectDrawSurface is not in 4 bit color palette and the requested operation requires 4 bit "
     "color palette."},
    // DDERR_NOT4BITCOLORINDEX
    {0x8876013D,
     "DirectDrawSurface is not in 4 bit color index palette and the requested operation requires 4 "
     "bit color index palette."},
    // DDERR_NOT8BITCOLOR
    {0x88760140,
     "DirectDrawSurface is not in 8 bit color mode and the requested operation requires 8 bit "
     "color."},
    // DDERR_NOTEXTUREHW
    {0x8876014A,
     "Operation could not be carried out because there is no texture mapping hardware present or "
     "available."},
    // DDERR_NOVSYNCHW
    {0x8876014F,
     "Operation could not be carried out because there is no hardware support for vertical blank "
     "synchronized operations."},
    // DDERR_NOZBUFFERHW
    {0x88760154,
     "Operation could not be carried out because there is no hardware support for zbuffer "
     "blitting."},
    // DDERR_NOZOVERLAYHW
    {0x8876015E,
     "Overlay surfaces could not be z layered based on their BltOrder because the hardware does "
     "not support z layering of overlays."},
    // DDERR_OUTOFCAPS
    {0x88760168, "The hardware needed for the requested operation has already been allocated."},
    // DDERR_OUTOFMEMORY
    {0x8007000E, "DirectDraw does not have enough memory to perform the operation."},
    // DDERR_OUTOFVIDEOMEMORY
    {0x8876017C, "DirectDraw does not have enough memory to perform the operation."},
    // DDERR_OVERLAYCANTCLIP
    {0x8876017E, "The hardware does not support clipped overlays."},
    // DDERR_OVERLAYCOLORKEYONLYONEACTIVE
    {0x88760180, "Can only have ony color key active at one time for overlays."},
    // DDERR_PALETTEBUSY
    {0x88760183,
     "Access to this palette is being refused because the palette is already locked by another "
     "thread."},
    // DDERR_COLORKEYNOTSET
    {0x88760190, "No src color key specified for this operation."},
    // DDERR_SURFACEALREADYATTACHED
    {0x8876019A, "This surface is already attached to the surface it is being attached to."},
    // DDERR_SURFACEALREADYDEPENDENT
    {0x887601A4,
     "This surface is already a dependency of the surface it is being made a dependency of."},
    // DDERR_SURFACEBUSY
    {0x887601AE,
     "Access to this surface is being refused because the surface is already locked by another "
     "thread."},
    // DDERR_CANTLOCKSURFACE
    {0x887601B3,
     "Access to this surface is being refused because no driver exists which can supply a pointer "
     "to the surface. This is most likely to happen when attempting to lock the primary surface "
     "when no DCI provider is present. Will also happen on attempts to lock an optimized surface."},
    // DDERR_SURFACEISOBSCURED
    {0x887601B8, "Access to surface refused because the surface is obscured."},
    // DDERR_SURFACELOST
    {0x887601C2,
     "Access to this surface is being refused because the surface memory is gone. The "
     "DirectDrawSurface object representing this surface should have Restore called on it."},
    // DDERR_SURFACENOTATTACHED
    {0x887601CC, "The requested surface is not attached."},
    // DDERR_TOOBIGHEIGHT
    {0x887601D6, "Height requested by DirectDraw is too large."},
    // DDERR_TOOBIGSIZE
    {0x887601E0,
     "Size requested by DirectDraw is too large, but the individual height and width are OK."},
    // DDERR_TOOBIGWIDTH
    {0x887601EA, "Width requested by DirectDraw is too large."},
    // DDERR_UNSUPPORTED
    {0x80004001, "Action not supported."},
    // DDERR_UNSUPPORTEDFORMAT
    {0x887601FE, "FOURCC format requested is unsupported by DirectDraw."},
    // DDERR_UNSUPPORTEDMASK
    {0x88760208, "Bitmask in the pixel format requested is unsupported by DirectDraw."},
    // DDERR_VERTICALBLANKINPROGRESS
    {0x88760219, "Vertical blank is in progress."},
    // DDERR_WASSTILLDRAWING
    {0x8876021C,
     "Informs DirectDraw that the previous Blt which is transfering information to or from this "
     "Surface is incomplete."},
    // DDERR_XALIGN
    {0x88760230, "Rectangle provided was not horizontally aligned on required boundary."},
    // DDERR_INVALIDDIRECTDRAWGUID
    {0x88760231,
     "The GUID passed to DirectDrawCreate is not a valid DirectDraw driver identifier."},
    // DDERR_DIRECTDRAWALREADYCREATED
    {0x88760232,
     "A DirectDraw object representing this driver has already been created for this process."},
    // DDERR_NODIRECTDRAWHW
    {0x88760233,
     "A hardware-only DirectDraw object creation was attempted but the driver did not support any "
     "hardware."},
    // DDERR_PRIMARYSURFACEALREADYEXISTS
    {0x88760234, "This process already has created a primary surface."},
    // DDERR_NOEMULATION
    {0x88760235, "Software emulation not available."},
    // DDERR_REGIONTOOSMALL
    {0x88760236, "Region passed to Clipper::GetClipList is too small."},
    // DDERR_CLIPPERISUSINGHWND
    {0x88760237,
     "An attempt was made to set a cliplist for a clipper object that is already monitoring an "
     "hwnd."},
    // DDERR_NOCLIPPERATTACHED
    {0x88760238, "No clipper object attached to surface object."},
    // DDERR_NOHWND
    {0x88760239,
     "Clipper notification requires an HWND or no HWND has previously been set as the "
     "CooperativeLevel HWND."},
    // DDERR_HWNDSUBCLASSED
    {0x8876023A,
     "HWND used by DirectDraw CooperativeLevel has been subclassed, this prevents DirectDraw from "
     "restoring state."},
    // DDERR_HWNDALREADYSET
    {0x8876023B,
     "The CooperativeLevel HWND has already been set. It can not be reset while the process has "
     "surfaces or palettes created."},
    // DDERR_NOPALETTEATTACHED
    {0x8876023C, "No palette object attached to this surface."},
    // DDERR_NOPALETTEHW
    {0x8876023D, "No hardware support for 16 or 256 color palettes."},
    // DDERR_BLTFASTCANTCLIP
    {0x8876023E,
     "Return if a clipper object is attached to the source surface passed into a BltFast call."},
    // DDERR_NOBLTHW
    {0x8876023F, "No blitter hardware present."},
    // DDERR_NODDROPSHW
    {0x88760240, "No DirectDraw ROP hardware."},
    // DDERR_OVERLAYNOTVISIBLE
    {0x88760241, "Returned when GetOverlayPosition is called on a hidden overlay."},
    // DDERR_NOOVERLAYDEST
    {0x88760242,
     "Returned when GetOverlayPosition is called on an overlay that UpdateOverlay has never been "
     "called on to establish a destination."},
    // DDERR_INVALIDPOSITION
    {0x88760243,
     "Returned when the position of the overlay on the destination is no longer legal for that "
     "destination."},
    // DDERR_NOTAOVERLAYSURFACE
    {0x88760244, "Returned when an overlay member is called for a non-overlay surface."},
    // DDERR_EXCLUSIVEMODEALREADYSET
    {0x88760245,
     "An attempt was made to set the cooperative level when it was already set to exclusive."},
    // DDERR_NOTFLIPPABLE
    {0x88760246, "An attempt has been made to flip a surface that is not flippable."},
    // DDERR_CANTDUPLICATE
    {0x88760247, "Can't duplicate primary & 3D surfaces, or surfaces that are implicitly created."},
    // DDERR_NOTLOCKED
    {0x88760248,
     "Surface was not locked.  An attempt to unlock a surface that was not locked at all, or by "
     "this process, has been attempted."},
    // DDERR_CANTCREATEDC
    {0x88760249, "Windows can not create any more DCs."},
    // DDERR_NODC
    {0x8876024A, "No DC was ever created for this surface."},
    // DDERR_WRONGMODE
    {0x8876024B, "This surface can not be restored because it was created in a different mode."},
    // DDERR_IMPLICITLYCREATED
    {0x8876024C, "This surface can not be restored because it is an implicitly created surface."},
    // DDERR_NOTPALETTIZED
    {0x8876024D, "The surface being used is not a palette-based surface."},
    // DDERR_UNSUPPORTEDMODE
    {0x8876024E, "The display is currently in an unsupported mode."},
    // DDERR_NOMIPMAPHW
    {0x8876024F,
     "Operation could not be carried out because there is no mip-map texture mapping hardware "
     "present or available."},
    // DDERR_INVALIDSURFACETYPE
    {0x88760250,
     "The requested action could not be performed because the surface was of the wrong type."},
    // DDERR_NOOPTIMIZEHW
    {0x88760258,
     "Device does not support optimized surfaces, therefore no video memory optimized surfaces."},
    // DDERR_NOTLOADED
    {0x88760259, "Surface is an optimized surface, but has not yet been allocated any memory."},
    // DDERR_NOFOCUSWINDOW
    {0x8876025A,
     "Attempt was made to create or set a device window without first setting the focus window."},
    // DDERR_DCALREADYCREATED
    {0x8876026C,
     "A DC has already been returned for this surface. Only one DC can be retrieved per surface."},
    // DDERR_NONONLOCALVIDMEM
    {0x88760276,
     "An attempt was made to allocate non-local video memory from a device that does not support "
     "non-local video memory."},
    // DDERR_CANTPAGELOCK
    {0x88760280, "The attempt to page lock a surface failed."},
    // DDERR_CANTPAGEUNLOCK
    {0x88760294, "The attempt to page unlock a surface failed."},
    // DDERR_NOTPAGELOCKED
    {0x887602A8, "An attempt was made to page unlock a surface with no outstanding page locks."},
    // DDERR_MOREDATA
    {0x887602B2, "There is more data available than the specified buffer size could hold."},
    // DDERR_VIDEONOTACTIVE
    {0x887602B7, "The video port is not active."},
    // DDERR_NOTINITIALIZED
    {0x800401F0,
     "An attempt was made to invoke an interface member of a DirectDraw object created by "
     "CoCreateInstance() before it was initialized."},
}};

}  // namespace

// Called when the display cannot be set up, so the linear scan over the table costs nothing that
// matters. Adding an entry also means raising the size in the array type, since more initializers
// than that size will not compile.
const char* DisplayResultText(platform::DisplayResult code) {
  // Entries are checked in table order and the first equal code wins. Several codes may share one
  // text, as the two out-of-memory entries do, so a text alone does not identify its code.
  const auto found = std::find_if(kResultTexts.begin(), kResultTexts.end(),
                                  [code](const ResultText& entry) { return entry.code == code; });
  // A code that matches no entry yields the fixed fallback string rather than a null pointer, so
  // the result can be logged directly.
  return found == kResultTexts.end() ? "Unrecognized Error" : found->text;
}

}  // namespace sw::media

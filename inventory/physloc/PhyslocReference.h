// ORN::PhyslocReference: one user's reference on sides of the physical-location service.
//
// It takes the sides it is given when it is made and remembers which it got; it gives back only
// those when it goes (or at release()). A side that failed to open holds no reference, so giving
// it back would take another user's and could close the handle under that user. Users hold one
// for as long as they convert locations: as a member (an std::optional emplaced where the
// constructor takes it), on the stack around a pass, or in a container (it moves).
#pragma once

namespace ORN {

class PhyslocReference {
public:
    static constexpr int kPciSide = 1;
    static constexpr int kControllerSide = 2;
    static constexpr int kBothSides = 0xff;

    // Takes the sides `flags` names (bit 0 the PCI inventory, bit 1 the controller handle).
    explicit PhyslocReference(int flags) noexcept;
    ~PhyslocReference() { release(); }
    PhyslocReference(const PhyslocReference&) = delete;
    PhyslocReference& operator=(const PhyslocReference&) = delete;
    // The moved-from reference holds nothing.
    PhyslocReference(PhyslocReference&& other) noexcept;
    PhyslocReference& operator=(PhyslocReference&& other) noexcept;

    // The flags given back at the end: those asked, less the sides that failed to open.
    int held() const { return _held; }
    // The number of sides that failed to open: what ORNPhysloc::init answers for the same flags.
    int failed() const { return _failed; }

    // Gives back what it holds now and holds nothing after; answers what ORNPhysloc::close
    // answers (0 when nothing was held).
    int release() noexcept;

private:
    int _held;
    int _failed;
};

}  // namespace ORN

/*
 * Builds cone-twist and hinge constraints and keeps them in step with their bodies. AddJoint sets
 * up one anchor frame in world space, expresses it in the frame of each body and lists the new
 * handle with both. SetJointsInWorld walks a body's list to add or remove constraints, and
 * RemoveJoint takes the joint out of the world and off the lists. JointEntry::inWorld records
 * whether Bullet holds the constraint, so that none is added or removed twice.
 */
#include "platform/physics/PhysicsWorld.h"

// Joints between rigid bodies (or a body and the world). A joint's constraint is in Bullet's world
// only while each of its bodies is, so it follows them out and back in when their settings change.

#include <algorithm>
#include <cassert>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace hh {
namespace {

// Orthonormal frame whose x axis is the given axis (Bullet's joints twist and hinge about x or z).
btMatrix3x3 FrameAlong(const btVector3& axis) {
    btVector3 x = axis.normalized();
    btVector3 y, z;
    btPlaneSpace1(x, y, z);
    // The matrix is filled row by row, so x, y and z become its columns. The axis must not be
    // zero, as it has no direction to normalize.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

void PhysicsWorld::Impl::SetJointsInWorld(BodyEntry& entry, bool inWorld) {
    for (JointId id : entry.joints) {
        JointEntry* joint = joints.Find(id);
        // A joint is listed by both its bodies, so the call for the second one often finds the
        // work done.
        if (!joint || joint->inWorld == inWorld) continue;
        if (!inWorld) {
            world.removeConstraint(joint->constraint.get());
            joint->inWorld = false;
            continue;
        }
        // BodyInWorld reads BodyEntry::inWorld, so that flag must be set before this call. If the
        // other body is still out, the joint waits for that body's own call.
        if (!BodyInWorld(joint->bodyA) || (joint->bodyB.IsSet() && !BodyInWorld(joint->bodyB))) continue;
        // The true turns off collisions between the two linked bodies.
        world.addConstraint(joint->constraint.get(), true);
        joint->inWorld = true;
    }
}

JointId PhysicsWorld::AddJoint(const JointDesc& desc) {
    Impl& w = *impl_;
    BodyEntry* a = w.bodies.Find(desc.bodyA);
    BodyEntry* b = desc.bodyB.IsSet() ? w.bodies.Find(desc.bodyB) : nullptr;
    assert(a && "AddJoint: bodyA must be a live body");
    assert((!desc.bodyB.IsSet() || b) && "AddJoint: bodyB is not a live body");
    if (!a || (desc.bodyB.IsSet() && !b)) return {};

    const btTransform anchor(FrameAlong(ToBt(desc.axis)), ToBt(desc.anchor));
    // For an unrotated body at (0, 5, 0), an anchor at (0, 6, 0) becomes (0, 1, 0). The joint
    // therefore takes the bodies' poses at this moment as its rest pose.
    const btTransform inA = a->body->getWorldTransform().inverse() * anchor;
    const btTransform inB = b ? b->body->getWorldTransform().inverse() * anchor : anchor;

    auto entry = std::make_unique<JointEntry>();
    entry->bodyA = desc.bodyA;
    entry->bodyB = desc.bodyB;
    switch (desc.kind) {
        case JointKind::ConeTwist: {
            std::unique_ptr<btConeTwistConstraint> cone =
                b ? std::make_unique<btConeTwistConstraint>(*a->body, *b->body, inA, inB)
                  : std::make_unique<btConeTwistConstraint>(*a->body, inA);
            cone->setLimit(desc.swingSpan1, desc.swingSpan2, desc.twistSpan);
            entry->constraint = std::move(cone);
            break;
        }
        case JointKind::Hinge: {
            // Bullet's hinge turns about the frame's z axis.
            const btMatrix3x3 basis = FrameAlong(ToBt(desc.axis));
            // Shifts the columns from (x, y, z) to (y, z, x), which puts the joint axis in z. A
            // cyclic shift keeps the frame right-handed, where swapping two columns would mirror
            // it.
            const btMatrix3x3 zAlong(basis[0][1], basis[0][2], basis[0][0], basis[1][1], basis[1][2],
                                     basis[1][0], basis[2][1], basis[2][2], basis[2][0]);
            const btTransform hingeFrame(zAlong, ToBt(desc.anchor));
            const btTransform hingeA = a->body->getWorldTransform().inverse() * hingeFrame;
            std::unique_ptr<btHingeConstraint> hinge =
                b ? std::make_unique<btHingeConstraint>(*a->body, *b->body, hingeA,
                                                        b->body->getWorldTransform().inverse() * hingeFrame)
                  : std::make_unique<btHingeConstraint>(*a->body, hingeA);
            hinge->setLimit(desc.lowerAngle, desc.upperAngle);
            entry->constraint = std::move(hinge);
            break;
        }
    }
    const JointId id = w.joints.Insert(std::move(entry));
    a->joints.push_back(id);
    if (b) b->joints.push_back(id);
    JointEntry* joint = w.joints.Find(id);
    // Otherwise the constraint stays out until SetJointsInWorld finds its bodies present.
    if (a->inWorld && (!b || b->inWorld)) {
        w.world.addConstraint(joint->constraint.get(), true);
        joint->inWorld = true;
    }
    // Joined bodies at rest must wake up to feel the joint.
    a->body->activate(true);
    if (b) b->body->activate(true);
    return id;
}

void PhysicsWorld::RemoveJoint(JointId id) {
    Impl& w = *impl_;
    std::unique_ptr<JointEntry> joint = w.joints.Remove(id);
    assert(joint && "RemoveJoint: unknown joint");
    if (!joint) return;
    // Bullet holds only a raw pointer, so the constraint must leave the world before joint frees
    // it on return.
    if (joint->inWorld) w.world.removeConstraint(joint->constraint.get());
    // An unset bodyB, or a body already gone, is not found and is skipped.
    for (BodyId bodyId : {joint->bodyA, joint->bodyB})
        if (BodyEntry* body = w.bodies.Find(bodyId)) {
            std::erase(body->joints, id);
            body->body->activate(true);
        }
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->joints.Find(id) != nullptr; }

}  // namespace hh

/*
 * Tests the runtime class layer of Object: a Class has a name, a superclass, an optional factory,
 * and methods and properties looked up by string. Target registers three methods and a title
 * property; SubTarget adds nothing and has no factory, so it shows inheritance through the
 * superclass chain and a make that yields null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

using namespace platform::foundation;

namespace {
class Sender : public Object {};

class Target : public Object {
 public:
  static const Class& staticClass() {
    // The factory lambda is what lets Class::make build a Target from a class found by name.
    static const Class cls("Target", &Object::staticClass(),
                           [] { return std::make_shared<Target>(); });
    // The immediately invoked lambda in a static initialiser runs the registrations exactly once.
    static const bool added = [] {
      cls.addMethod("close", method(&Target::close));
      cls.addMethod("closeAction:", method(&Target::closeAction));
      cls.addMethod("named:", method(&Target::named));
      cls.addProperty(
          "title",
          [](const Object& self) { return std::any(static_cast<const Target&>(self).title); },
          [](Object& self, const std::any& v) {
            // std::any_cast throws std::bad_any_cast if the value is not a std::string.
            static_cast<Target&>(self).title = std::any_cast<std::string>(v);
          });
      return true;
    }();
    (void)added;
    return cls;
  }
  const Class& objectClass() const override { return staticClass(); }

  void close() { ++closed; }
  // Called with a std::shared_ptr<Object> in the test; the wrapper from method hands it over as
  // the Sender it points to.
  void closeAction(std::shared_ptr<Sender> sender) { lastSender = sender; }
  void named(std::string text) { lastText = text; }

  int closed = 0;
  std::shared_ptr<Sender> lastSender;
  std::string lastText;
  std::string title;
};

class SubTarget : public Target {
 public:
  static const Class& staticClass() {
    static const Class cls("SubTarget", &Target::staticClass());
    return cls;
  }
  const Class& objectClass() const override { return staticClass(); }
};
}  // namespace

TEST(Object, PerformsNamedMethodsWithTheirArguments) {
  auto target = std::make_shared<Target>();
  auto sender = std::make_shared<Sender>();
  EXPECT_TRUE(target->perform("close"));
  EXPECT_TRUE(target->perform("closeAction:", std::shared_ptr<Object>(sender)));
  EXPECT_TRUE(target->perform("named:", std::string("x")));
  EXPECT_EQ(target->closed, 1);
  EXPECT_EQ(target->lastSender, sender);
  EXPECT_EQ(target->lastText, "x");
  // A mismatched argument arrives as a default value rather than a crash.
  EXPECT_TRUE(target->perform("named:", 42));
  EXPECT_EQ(target->lastText, "");
  EXPECT_FALSE(target->perform("missing"));
  EXPECT_FALSE(target->respondsTo("missing"));
}

TEST(Object, SubclassesInheritMethodsAndMethodsCanBeAddedFromOutside) {
  auto sub = std::make_shared<SubTarget>();
  EXPECT_TRUE(sub->perform("close"));
  EXPECT_EQ(sub->closed, 1);
  // Added after SubTarget's class already exists, yet SubTarget responds to it, so lookup walks
  // the superclass chain when asked.
  Target::staticClass().addMethod("btnTarget", [](Object&, const std::any&) { return std::any(); });
  EXPECT_TRUE(sub->respondsTo("btnTarget"));
  EXPECT_FALSE(std::make_shared<Object>()->respondsTo("btnTarget"));
}

TEST(Object, KeyValueAccessAndClassesByName) {
  // A class registers itself when it is first made.
  const Class& sub = SubTarget::staticClass();
  ASSERT_EQ(Class::named("SubTarget"), &sub);
  // Found by name because building SubTarget's class first calls Target::staticClass for its
  // superclass.
  const Class* cls = Class::named("Target");
  ASSERT_NE(cls, nullptr);
  auto made = cls->make();
  ASSERT_NE(std::dynamic_pointer_cast<Target>(made), nullptr);
  EXPECT_TRUE(made->setValueForKey("title", std::string("Proceed")));
  EXPECT_EQ(std::any_cast<std::string>(*made->valueForKey("title")), "Proceed");
  EXPECT_FALSE(made->setValueForKey("nope", 1));
  EXPECT_FALSE(made->valueForKey("nope").has_value());
  EXPECT_EQ(Class::named("NoSuchClass"), nullptr);
  // SubTarget's class has no factory, so make returns null even though Target's has one.
  EXPECT_EQ(SubTarget::staticClass().make(), nullptr);
  EXPECT_TRUE(SubTarget::staticClass().isSubclassOf(Object::staticClass()));
  EXPECT_FALSE(Target::staticClass().isSubclassOf(SubTarget::staticClass()));
}

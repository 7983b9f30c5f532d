// The demo pages' headings: a page title, and the heading of a section of a
// page. The skin sets one size for every text, so the heading sets its own.
#pragma once

class QLabel;
class QString;
class QWidget;

enum class DemoHeadingLevel { Page, Section };

QLabel* demoHeading(const QString& text, QWidget* parent, DemoHeadingLevel level = DemoHeadingLevel::Page);

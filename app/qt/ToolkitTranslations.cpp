/*
 * Loads Qt's Chinese base translations and installs them; loaded_ is true only when both steps
 * succeed.
 */
#include "app/qt/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace korvel {

ToolkitTranslations::ToolkitTranslations() {
    loaded_ = translator_.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

}  // namespace korvel

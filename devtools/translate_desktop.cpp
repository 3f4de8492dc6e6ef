// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entry's comment and keywords and the AppStream summary and description in every
// language of the game's catalogues. Their English stays in the files under data/, its one
// home; this tool hands it to the translators and writes their translations beside it.
//
//   translate_desktop extract DESKTOP METAINFO OUT.cpp
//       writes the English texts as marked texts of the context "tumblet::desktop", for lupdate
//   translate_desktop desktop|metainfo IN OUT CATALOGUE...
//       writes IN to OUT with each text followed by its translation from each catalogue
//       (tumblet_LANG.qm) that has one
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr const char* Context = "tumblet::desktop";

// The lines of a desktop entry that are its comment and keywords, and the metainfo's summary
// and paragraphs: their indentation, their element and their English text.
const QRegularExpression DesktopText(QStringLiteral("^(Comment|Keywords)=(.*)$"));
const QRegularExpression MetainfoText(QStringLiteral("^( *)<(summary|p)>\\s*(.*?)\\s*</\\2>"),
                                      QRegularExpression::DotMatchesEverythingOption);

QString read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return QString::fromUtf8(file.readAll());
}

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The blocks of the metainfo: its lines, but a paragraph over several lines is one block.
QStringList blocks(const QString& text) {
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString block = lines[index];
        if (block.trimmed().startsWith(u"<p>")) {
            while (!block.contains(u"</p>") && index + 1 < lines.size())
                block += u'\n' + lines[++index];
        }
        found.append(block);
    }
    return found;
}

QStringList englishTexts(const QString& desktop, const QString& metainfo) {
    QStringList texts;
    for (const QString& line : desktop.split(u'\n')) {
        const auto match = DesktopText.match(line);
        if (match.hasMatch())
            texts.append(match.captured(2));
    }
    for (const QString& block : blocks(metainfo)) {
        const auto match = MetainfoText.match(block);
        if (match.hasMatch())
            texts.append(match.captured(3).simplified());
    }
    return texts;
}

QString cppString(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

struct Catalogue {
    QString language;
    std::unique_ptr<QTranslator> translator;
};

std::vector<Catalogue> loadCatalogues(const QStringList& paths) {
    std::vector<Catalogue> catalogues;
    for (const QString& path : paths) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(path)) {
            std::fprintf(stderr, "cannot load the catalogue %s\n", qPrintable(path));
            std::exit(1);
        }
        catalogues.push_back(
            {QFileInfo(path).completeBaseName().section(u'_', 1), std::move(translator)});
    }
    return catalogues;
}

QString translated(const Catalogue& catalogue, const QString& english) {
    return catalogue.translator->translate(Context, english.toUtf8().constData());
}

QString translateDesktop(const QString& text, const std::vector<Catalogue>& catalogues) {
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        out.append(line);
        const auto match = DesktopText.match(line);
        if (!match.hasMatch())
            continue;
        for (const Catalogue& catalogue : catalogues) {
            const QString translation = translated(catalogue, match.captured(2));
            if (!translation.isEmpty())
                out.append(QStringLiteral("%1[%2]=%3")
                               .arg(match.captured(1), catalogue.language, translation));
        }
    }
    return out.join(u'\n');
}

QString translateMetainfo(const QString& text, const std::vector<Catalogue>& catalogues) {
    QStringList out;
    for (const QString& block : blocks(text)) {
        out.append(block);
        const auto match = MetainfoText.match(block);
        if (!match.hasMatch())
            continue;
        const QString indent = match.captured(1);
        const QString element = match.captured(2);
        for (const Catalogue& catalogue : catalogues) {
            const QString translation = translated(catalogue, match.captured(3).simplified());
            if (!translation.isEmpty())
                out.append(
                    QStringLiteral("%1<%2 xml:lang=\"%3\">%4</%2>")
                        .arg(indent, element, catalogue.language, translation.toHtmlEscaped()));
        }
    }
    return out.join(u'\n');
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 4 && args[0] == u"extract") {
        QString out = QStringLiteral("// Generated by translate_desktop from data/: for lupdate "
                                     "only.\n");
        for (const QString& english : englishTexts(read(args[1]), read(args[2])))
            out += QStringLiteral("QT_TRANSLATE_NOOP(\"%1\", %2)\n")
                       .arg(QString::fromLatin1(Context), cppString(english));
        write(args[3], out);
        return 0;
    }
    if (args.size() >= 3 && (args[0] == u"desktop" || args[0] == u"metainfo")) {
        const std::vector<Catalogue> catalogues = loadCatalogues(args.mid(3));
        const QString text = read(args[1]);
        write(args[2], args[0] == u"desktop" ? translateDesktop(text, catalogues)
                                             : translateMetainfo(text, catalogues));
        return 0;
    }
    std::fprintf(stderr, "usage: translate_desktop extract DESKTOP METAINFO OUT.cpp\n"
                         "       translate_desktop desktop|metainfo IN OUT CATALOGUE...\n");
    return 2;
}

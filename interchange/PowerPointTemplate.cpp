/*
 * Assembles a complete presentation package without slides from XML string fragments. Small
 * builders make the placeholders, frames and root tags, larger ones join these into the masters,
 * layouts and main part, and DefaultPowerPointParts adds content types and relationships and
 * returns the lot. The strings are joined without escaping, so arguments must already be valid
 * XML. The r:id values written by hand in the markup depend on the order of the Relationships::Add
 * calls, and part names must agree between the content types, the relationships and the returned
 * list.
 */
#include "interchange/PowerPointTemplate.h"

#include "interchange/PowerPointXml.h"

namespace {

// Text styles refer to these fonts indirectly: +mj-lt and +mj-ea in the title style mean the major
// font, +mn-lt and +mn-ea in the body and notes styles the minor one. A change here reaches them
// all.
const char* const kThemeFonts = R"(<a:fontScheme name="Thoughtweaver">
<a:majorFont><a:latin typeface="NanumGothic"/><a:ea typeface="NanumGothic"/><a:cs typeface=""/></a:majorFont>
<a:minorFont><a:latin typeface="NanumGothic"/><a:ea typeface="NanumGothic"/><a:cs typeface=""/></a:minorFont>
</a:fontScheme>)";

// phClr stands for the colour given by whoever refers to the style. The format wants at least
// three entries in each of these lists, so none can be removed. Line widths are in EMU: 9525,
// 25400 and 38100 are 0.75, 2 and 3 points. Tints and shades are in thousandths of a percent, so
// 50000 is 50%.
const char* const kThemeFormats = R"(<a:fmtScheme name="Thoughtweaver">
<a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"><a:tint val="50000"/></a:schemeClr></a:solidFill><a:solidFill><a:schemeClr val="phClr"><a:shade val="80000"/></a:schemeClr></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="25400"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>
<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>
<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"><a:tint val="95000"/></a:schemeClr></a:solidFill><a:solidFill><a:schemeClr val="phClr"><a:shade val="90000"/></a:schemeClr></a:solidFill></a:bgFillStyleLst>
</a:fmtScheme>)";

// Both themes of the package come from here and differ only in the name, which goes into an
// attribute as it stands.
QByteArray Theme(const char* name)
{
    // The leading QByteArray makes the whole chain a byte array concatenation; two plain char
    // pointers could not be added.
    return QByteArray(kXmlDeclaration) + R"(<a:theme xmlns:a=")" + openxml::kDrawingNamespace + R"(" name=")" + name +
           R"("><a:themeElements><a:clrScheme name="Thoughtweaver">
<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
<a:dk2><a:srgbClr val="1F3A5F"/></a:dk2><a:lt2><a:srgbClr val="EEF2F6"/></a:lt2>
<a:accent1><a:srgbClr val="2E6DB4"/></a:accent1><a:accent2><a:srgbClr val="D9822B"/></a:accent2>
<a:accent3><a:srgbClr val="5A9E3C"/></a:accent3><a:accent4><a:srgbClr val="8E4BA8"/></a:accent4>
<a:accent5><a:srgbClr val="2A9C9C"/></a:accent5><a:accent6><a:srgbClr val="C0392B"/></a:accent6>
<a:hlink><a:srgbClr val="0563C1"/></a:hlink><a:folHlink><a:srgbClr val="954F72"/></a:folHlink>
</a:clrScheme>)" + kThemeFonts + kThemeFormats +
           R"(</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>)";
}

// Maps the colour names used in text and backgrounds to theme colours. A title coloured tx2, for
// instance, resolves to dk2, which the theme sets to 1F3A5F. The slide master and the notes master
// share this map, and the layouts take over their master's.
const char* const kColourMap = R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)";

// The opening of a shape tree, shared by the masters and layouts. It uses id 1, so the
// placeholders after it start at 2.
const char* const kGroupShape = R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>)";

// A placeholder of a master or layout; frame is an a:xfrm or empty (the position comes from above).
QByteArray Placeholder(int id, const char* name, const char* placeholder, const QByteArray& frame,
                       const char* listStyle, const char* prompt)
{
    // An empty frame also leaves out the geometry, so spPr is empty and both are inherited. The
    // placeholder and listStyle arguments are inserted as markup, while name and prompt land in an
    // attribute and in text.
    return QByteArray(R"(<p:sp><p:nvSpPr><p:cNvPr id=")") + QByteArray::number(id) + R"(" name=")" + name +
           R"("/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr><p:nvPr>)" + placeholder +
           R"(</p:nvPr></p:nvSpPr><p:spPr>)" + frame +
           (frame.isEmpty() ? "" : R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)") +
           R"(</p:spPr><p:txBody><a:bodyPr/><a:lstStyle>)" + listStyle + R"(</a:lstStyle><a:p><a:r><a:rPr lang="ko-KR"/><a:t>)" +
           prompt + R"(</a:t></a:r></a:p></p:txBody></p:sp>)";
}

// Takes EMU, of which an inch has 914400: an x of 457200 is half an inch from the left edge.
QByteArray Frame(qint64 x, qint64 y, qint64 cx, qint64 cy)
{
    return "<a:xfrm><a:off x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) + "\"/><a:ext cx=\"" +
           QByteArray::number(cx) + "\" cy=\"" + QByteArray::number(cy) + "\"/></a:xfrm>";
}

// Returns just the opening tag, so the caller must append the matching end tag. Declaring all
// three namespaces here lets the fragments use a:, r: and p: freely. The attributes text is
// appended directly after a closing quote and so must begin with a space.
QByteArray Root(const char* element, const QByteArray& attributes = {})
{
    return QByteArray("<p:") + element + " xmlns:a=\"" + openxml::kDrawingNamespace + "\" xmlns:r=\"" +
           openxml::kRelationshipsNamespace + "\" xmlns:p=\"" + kPresentationNamespace + "\"" + attributes + ">";
}

// The body levels: bullet, left margin and size in hundredths of a point.
QByteArray BodyLevels()
{
    struct Level {
        // In EMU, measured to the text and not to the bullet.
        int margin;
        int size;
        const char* bullet;
    };
    // Level 1, for instance, has its text 342900 EMU (27 points) in and is 32 points high. Levels
    // past the fifth get no entry of their own.
    const Level levels[] = {{342900, 3200, "•"}, {742950, 2800, "–"}, {1143000, 2400, "•"},
                            {1600200, 2000, "–"}, {2057400, 2000, "»"}};
    QByteArray xml;
    // The count is tied to the table above: a row added there needs a higher limit here.
    for (int i = 0; i < 5; ++i) {
        // Element names count from 1, so index 0 writes lvl1pPr.
        const QByteArray n = QByteArray::number(i + 1);
        // The negative indent hangs the bullet to the left of the text. At level 1 it sits at
        // 342900 - 342900 = 0, at level 2 at 742950 - 285750 = 457200.
        xml += "<a:lvl" + n + "pPr marL=\"" + QByteArray::number(levels[i].margin) + "\" indent=\"-" +
               QByteArray::number(i == 0 ? 342900 : 285750) +
               "\" algn=\"l\"><a:spcBef><a:spcPct val=\"20000\"/></a:spcBef><a:buFont typeface=\"Arial\"/><a:buChar char=\"" +
               levels[i].bullet + "\"/><a:defRPr sz=\"" + QByteArray::number(levels[i].size) +
               "\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/></a:defRPr></a:lvl" +
               n + "pPr>";
    }
    return xml;
}

// The master holds the positions and text styles that layouts and slides fall back on. Its layout
// list uses rId1 and rId2, which must be the first two relationships of the master part. The
// numeric layout ids have to differ from each other and from the master's own 2147483648 in
// Presentation(), as the format has them share one range. The title and body frames leave equal
// side margins: 9144000 - 457200 - 8229600 = 457200.
QByteArray SlideMaster()
{
    return kXmlDeclaration + Root("sldMaster") +
           R"(<p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg><p:spTree>)" + kGroupShape +
           Placeholder(2, "Title Placeholder 1", R"(<p:ph type="title"/>)", Frame(457200, 274638, 8229600, 1143000),
                       "", "Title") +
           Placeholder(3, "Text Placeholder 2", R"(<p:ph type="body" idx="1"/>)",
                       Frame(457200, 1600200, 8229600, 4525963), "", "Text") +
           "</p:spTree></p:cSld>" + kColourMap +
           R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/><p:sldLayoutId id="2147483650" r:id="rId2"/></p:sldLayoutIdLst>)"
           R"(<p:txStyles><p:titleStyle><a:lvl1pPr algn="ctr"><a:spcBef><a:spcPct val="0"/></a:spcBef><a:buNone/><a:defRPr sz="4400"><a:solidFill><a:schemeClr val="tx2"/></a:solidFill><a:latin typeface="+mj-lt"/><a:ea typeface="+mj-ea"/></a:defRPr></a:lvl1pPr></p:titleStyle>)"
           "<p:bodyStyle>" + BodyLevels() + "</p:bodyStyle>"
           R"(<p:otherStyle><a:defPPr><a:defRPr lang="ko-KR"/></a:defPPr></p:otherStyle></p:txStyles></p:sldMaster>)";
}

QByteArray TitleLayout()
{
    // Overrides the master's body style for the subtitle's first level: no bullet or margin,
    // centred, and 28 points in place of 32.
    const char* subtitleStyle =
        R"(<a:lvl1pPr marL="0" indent="0" algn="ctr"><a:buNone/><a:defRPr sz="2800"><a:solidFill><a:schemeClr val="tx2"/></a:solidFill></a:defRPr></a:lvl1pPr>)";
    // Unlike the content layout, this one has frames of its own, because its title and subtitle
    // sit elsewhere than the master's title and body. Both are centred on the slide: 685800 +
    // 7772400 + 685800 and 1371600 + 6400800 + 1371600 each make 9144000.
    return kXmlDeclaration + Root("sldLayout", R"( type="title" preserve="1")") +
           R"(<p:cSld name="Title Slide"><p:spTree>)" + kGroupShape +
           Placeholder(2, "Title 1", R"(<p:ph type="ctrTitle"/>)", Frame(685800, 2130425, 7772400, 1470025), "", "Title") +
           Placeholder(3, "Subtitle 2", R"(<p:ph type="subTitle" idx="1"/>)", Frame(1371600, 3886200, 6400800, 1752600),
                       subtitleStyle, "Subtitle") +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>)";
}

// Both frames are empty, so the title and content take their places from the master and move with
// it. The content placeholder has an index but no type, which is the case SlideShape describes
// with an empty placeholderType.
QByteArray ContentLayout()
{
    return kXmlDeclaration + Root("sldLayout", R"( type="obj" preserve="1")") +
           R"(<p:cSld name="Title and Content"><p:spTree>)" + kGroupShape +
           Placeholder(2, "Title 1", R"(<p:ph type="title"/>)", {}, "", "Title") +
           Placeholder(3, "Content Placeholder 2", R"(<p:ph idx="1"/>)", {}, "", "Text") +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>)";
}

QByteArray NotesMaster()
{
    // Notes text is 12 points at the first level, the one level defined here.
    const char* notesLevel =
        R"(<a:lvl1pPr marL="0" algn="l"><a:defRPr sz="1200"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/></a:defRPr></a:lvl1pPr>)";
    // The slide image is written out by hand because Placeholder() would give it a text body and
    // has no room for the extra locks and the outline. Its frame keeps the slide's 4:3 shape
    // (4572000 by 3429000) and is centred on the 6858000 wide page, with 1143000 on either side.
    // It ends at 4114800, above the notes text that starts at 4343400.
    return kXmlDeclaration + Root("notesMaster") +
           R"(<p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg><p:spTree>)" + kGroupShape +
           R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Slide Image Placeholder 1"/><p:cNvSpPr><a:spLocks noGrp="1" noRot="1" noChangeAspect="1"/></p:cNvSpPr><p:nvPr><p:ph type="sldImg" idx="2"/></p:nvPr></p:nvSpPr><p:spPr>)" +
           Frame(1143000, 685800, 4572000, 3429000) +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/><a:ln w="12700"><a:solidFill><a:prstClr val="black"/></a:solidFill></a:ln></p:spPr></p:sp>)" +
           Placeholder(3, "Notes Placeholder 2", R"(<p:ph type="body" sz="quarter" idx="3"/>)",
                       Frame(685800, 4343400, 5486400, 4114800), "", "Notes") +
           "</p:spTree></p:cSld>" + kColourMap + "<p:notesStyle>" + notesLevel + "</p:notesStyle></p:notesMaster>";
}

// Here rId1 must be the slide master and rId2 the notes master, as added first and second in
// DefaultPowerPointParts. The slide is 10 by 7.5 inches and the notes page has the same sides
// swapped. There is no slide list; the format's fixed element order puts one between the notes
// master list and sldSz.
QByteArray Presentation()
{
    return kXmlDeclaration + Root("presentation", R"( saveSubsetFonts="1")") +
           R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)"
           R"(<p:notesMasterIdLst><p:notesMasterId r:id="rId2"/></p:notesMasterIdLst>)"
           R"(<p:sldSz cx="9144000" cy="6858000" type="screen4x3"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>)";
}

} // namespace

// A const pointer at namespace scope is private to its source file by default. The extern
// declarations in the header make these two visible elsewhere, so the include must stay.
const char* const kPresentationMainContentType =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
const char* const kTemplateMainContentType =
    "application/vnd.openxmlformats-officedocument.presentationml.template.main+xml";

// A new part needs three things here: an override with its content type, a relationship from the
// part that uses it, and an entry in the returned list.
std::vector<PowerPointPart> DefaultPowerPointParts(PowerPointPackageKind kind)
{
    const QByteArray presentationMl = "application/vnd.openxmlformats-officedocument.presentationml.";
    ContentTypes types;
    // The defaults go by file extension. They cover the .rels parts fully, while the other XML
    // parts get a specific type from an override.
    types.AddDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.AddDefault("xml", "application/xml");
    // The only place where kind has an effect. Override names start with a slash, whereas the
    // names in the returned list do not.
    types.AddOverride("/ppt/presentation.xml", kind == PowerPointPackageKind::Template ? kTemplateMainContentType
                                                                                      : kPresentationMainContentType);
    types.AddOverride("/ppt/slideMasters/slideMaster1.xml", presentationMl + "slideMaster+xml");
    types.AddOverride("/ppt/slideLayouts/slideLayout1.xml", presentationMl + "slideLayout+xml");
    types.AddOverride("/ppt/slideLayouts/slideLayout2.xml", presentationMl + "slideLayout+xml");
    types.AddOverride("/ppt/notesMasters/notesMaster1.xml", presentationMl + "notesMaster+xml");
    types.AddOverride("/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    types.AddOverride("/ppt/theme/theme2.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    types.AddOverride("/ppt/presProps.xml", presentationMl + "presProps+xml");
    types.AddOverride("/ppt/viewProps.xml", presentationMl + "viewProps+xml");
    types.AddOverride("/ppt/tableStyles.xml", presentationMl + "tableStyles+xml");
    types.AddOverride("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    types.AddOverride("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");

    // These are the package's own relationships, so the targets are counted from the package root.
    Relationships package;
    package.Add(openxml::kOfficeDocumentType, "ppt/presentation.xml");
    package.Add("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                "docProps/core.xml");
    package.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
                "docProps/app.xml");

    // The order matters: Add numbers from rId1, and Presentation() expects the slide master as
    // rId1 and the notes master as rId2. New entries belong at the end.
    Relationships presentation;
    presentation.Add(kSlideMasterRelationship, "slideMasters/slideMaster1.xml");
    presentation.Add(kNotesMasterRelationship, "notesMasters/notesMaster1.xml");
    presentation.Add(openxml::kThemeType, "theme/theme1.xml");
    presentation.Add(kRelationshipTypeBase + QByteArray("presProps"), "presProps.xml");
    presentation.Add(kRelationshipTypeBase + QByteArray("viewProps"), "viewProps.xml");
    presentation.Add(kRelationshipTypeBase + QByteArray("tableStyles"), "tableStyles.xml");

    // The layouts come first to get the rId1 and rId2 that SlideMaster() lists; the theme becomes
    // rId3. Targets start from the master's folder, hence the "../".
    Relationships master;
    master.Add(kSlideLayoutRelationship, "../slideLayouts/slideLayout1.xml");
    master.Add(kSlideLayoutRelationship, "../slideLayouts/slideLayout2.xml");
    master.Add(openxml::kThemeType, "../theme/theme1.xml");
    // One relationships object serves both layouts, since they share a folder and point to the
    // same master.
    Relationships layout;
    layout.Add(kSlideMasterRelationship, "../slideMasters/slideMaster1.xml");
    // The notes master gets a theme part of its own, theme2, and does not share the slide
    // master's.
    Relationships notesMaster;
    notesMaster.Add(openxml::kThemeType, "../theme/theme2.xml");

    const QByteArray core = kXmlDeclaration +
        QByteArray(R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>Thoughtweaver</dc:title><dc:creator>Thoughtweaver</dc:creator></cp:coreProperties>)");
    const QByteArray app = kXmlDeclaration +
        QByteArray(R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"><Application>Thoughtweaver</Application></Properties>)");
    // The presentation and view properties are just an empty root element, opened by Root() and
    // closed at once.
    const QByteArray presentationProperties = kXmlDeclaration + Root("presentationPr") + "</p:presentationPr>";
    const QByteArray viewProperties = kXmlDeclaration + Root("viewPr") + "</p:viewPr>";
    // Declares a list without any table styles in it. Its root is in the drawing namespace, so
    // Root(), which writes p: elements, does not fit.
    const QByteArray tableStyles = kXmlDeclaration + QByteArray("<a:tblStyleLst xmlns:a=\"") + openxml::kDrawingNamespace +
                                   "\" def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>";

    // Content types come first, as the header promises. The layout relationships appear twice
    // because each layout needs its own .rels part beside it.
    return {
        {QStringLiteral("[Content_Types].xml"), types.Xml()},
        {QStringLiteral("_rels/.rels"), package.Xml()},
        {QStringLiteral("docProps/core.xml"), core},
        {QStringLiteral("docProps/app.xml"), app},
        {QStringLiteral("ppt/presentation.xml"), Presentation()},
        {QStringLiteral("ppt/_rels/presentation.xml.rels"), presentation.Xml()},
        {QStringLiteral("ppt/presProps.xml"), presentationProperties},
        {QStringLiteral("ppt/viewProps.xml"), viewProperties},
        {QStringLiteral("ppt/tableStyles.xml"), tableStyles},
        {QStringLiteral("ppt/slideMasters/slideMaster1.xml"), SlideMaster()},
        {QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"), master.Xml()},
        {QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), TitleLayout()},
        {QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"), layout.Xml()},
        {QStringLiteral("ppt/slideLayouts/slideLayout2.xml"), ContentLayout()},
        {QStringLiteral("ppt/slideLayouts/_rels/slideLayout2.xml.rels"), layout.Xml()},
        {QStringLiteral("ppt/notesMasters/notesMaster1.xml"), NotesMaster()},
        {QStringLiteral("ppt/notesMasters/_rels/notesMaster1.xml.rels"), notesMaster.Xml()},
        {QStringLiteral("ppt/theme/theme1.xml"), Theme("Thoughtweaver")},
        {QStringLiteral("ppt/theme/theme2.xml"), Theme("Thoughtweaver Notes")},
    };
}

#pragma once
// The names every Open XML package uses, whatever office program it belongs to: the packaging
// namespaces and the relationship types shared by documents, presentations and workbooks.
namespace openxml {

inline constexpr char kContentTypesNamespace[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kPackageRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kDrawingNamespace[] = "http://schemas.openxmlformats.org/drawingml/2006/main";

inline constexpr char kOfficeDocumentType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char kHyperlinkType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr char kThemeType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr char kImageType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

} // namespace openxml

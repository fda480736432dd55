/* The FreeType modules of the web build (tools/web puts this in place of FreeType's own
 * include/freetype/config/ftmodule.h): what the game's TrueType font takes to be read, hinted and
 * drawn. The other drivers (Type 1, CFF, CID, PFR, Type 42, Windows FNT, PCF, BDF), their helpers
 * and the SDF renderers read no font the game ships and would only lengthen the download. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_svg_renderer_class )

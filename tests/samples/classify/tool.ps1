$asm = [system.reflection.assembly]::loadfile($path)
$t = $asm.gettype('sample.tool')
write-host $t.fullname
